// Links the whole of lumicor_base with QtCore alone (see CMakeLists.txt); it is
// never run.

int main()
{
    return 0;
}
