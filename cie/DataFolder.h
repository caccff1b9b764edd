#pragma once
// Where a program finds the installed data, for one installed elsewhere than
// bin (lumicor-cli-render, in libexec/lumicor).

#include <QString>

// The installed data folder relative to the running program's folder
// (share/lumicor beside bin unless set).
void SetDataFolderFromProgram(const QString& relative);
