/*
 * Gives the point list its 1-based, range-checked access and gives the scene's point store its
 * append and marked removal, both working on the first Count positions of List.
 */
#include "scene/CiePoints.h"

#include "base/Errors.h"
#include "scene/Scene.h"

#include <cmath>

TCieData StartCie()
{
    TCieData d;
    d.X = 0.31f;
    d.Y = 0.68f;
    d.Label = QStringLiteral("Sample");
    d.Shape = 1;
    d.Color = clRed;
    d.Size = 2;
    d.Filled = true;
    return d;
}

namespace {

std::size_t Index(int position)
{
    // Bounds are checked before the subtraction, so INT_MIN is refused just like 0 and 11.
    if (position < 1 || position > MaxCiePoints)
        throw ELumicorError(
            QStringLiteral("There is no point %1: points are numbered 1 to %2").arg(position).arg(MaxCiePoints));
    return std::size_t(position - 1);
}

} // namespace

TCieData& TCieList::operator[](int position)
{
    return Items_[Index(position)];
}

const TCieData& TCieList::operator[](int position) const
{
    return Items_[Index(position)];
}

void TCiePoints::Append(const TCieData& point)
{
    // Checked before Count rises, so a refused append leaves a full list untouched.
    if (Full())
        throw ELumicorError(QStringLiteral("The point list is full: at most %1 points").arg(MaxCiePoints));
    ++Count;
    List[Count] = point;
}

void TCiePoints::RemoveMarked(const std::vector<bool>& marks)
{
    // Kept points go to a scratch list first, so the order survives any marking.
    TCieList kept;
    int k = 0;
    for (int i = 1; i <= Count; ++i) {
        // Missing marks keep their points: with two points, marks {false, true} removes only point
        // 1.
        const bool marked = std::size_t(i) < marks.size() && marks[std::size_t(i)];
        if (!marked)
            kept[++k] = List[i];
    }
    for (int i = 1; i <= k; ++i)
        List[i] = kept[i];
    Count = k;
}
