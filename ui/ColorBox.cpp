/*
 * A combo box whose item data holds each colour as a quint32. Item 0 is the custom entry, and its
 * data and swatch take whatever colour was last picked or set through it. Shown_ records the index
 * last shown, so that a cancelled picker can return to it. SetSelected never emits Change, while
 * Activated emits it after a named choice or an accepted pick. Activated runs through GuardedSlot,
 * so anything PickColor throws becomes an error box.
 */
#include "ui/ColorBox.h"

#include "ui/ErrorReport.h"
#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

struct TNamedColor {
    const char* Name;
    TColor Color;
};

// The sixteen standard colours, then the four extended ones.
constexpr TNamedColor NamedColors[] = {
    {"Black", RGBColor(0x00, 0x00, 0x00)},       {"Maroon", RGBColor(0x80, 0x00, 0x00)},
    {"Green", RGBColor(0x00, 0x80, 0x00)},       {"Olive", RGBColor(0x80, 0x80, 0x00)},
    {"Navy", RGBColor(0x00, 0x00, 0x80)},        {"Purple", RGBColor(0x80, 0x00, 0x80)},
    {"Teal", RGBColor(0x00, 0x80, 0x80)},        {"Gray", RGBColor(0x80, 0x80, 0x80)},
    {"Silver", RGBColor(0xC0, 0xC0, 0xC0)},      {"Red", RGBColor(0xFF, 0x00, 0x00)},
    {"Lime", RGBColor(0x00, 0xFF, 0x00)},        {"Yellow", RGBColor(0xFF, 0xFF, 0x00)},
    {"Blue", RGBColor(0x00, 0x00, 0xFF)},        {"Fuchsia", RGBColor(0xFF, 0x00, 0xFF)},
    {"Aqua", RGBColor(0x00, 0xFF, 0xFF)},        {"White", RGBColor(0xFF, 0xFF, 0xFF)},
    {"Money Green", RGBColor(0xC0, 0xDC, 0xC0)}, {"Sky Blue", RGBColor(0xA6, 0xCA, 0xF0)},
    {"Cream", RGBColor(0xFF, 0xFB, 0xF0)},       {"Medium Gray", RGBColor(0xA0, 0xA0, 0xA4)},
};

const QSize SwatchSize(22, 12);

// The swatch is filled with the colour and outlined in grey; the -1 keeps the right and bottom
// edges of the outline inside the 22 x 12 pixmap.
QIcon Swatch(TColor color)
{
    QPixmap pixmap(SwatchSize);
    pixmap.fill(ToQColor(color));
    QPainter p(&pixmap);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawRect(0, 0, SwatchSize.width() - 1, SwatchSize.height() - 1);
    return QIcon(pixmap);
}

} // namespace

TColorBox::TColorBox(QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(SwatchSize);
    // The custom entry starts out black; SetCustomColor replaces its data and swatch later.
    addItem(Swatch(clBlack), QStringLiteral("Custom..."), QVariant::fromValue(quint32(clBlack)));
    for (const TNamedColor& c : NamedColors)
        addItem(Swatch(c.Color), QLatin1String(c.Name), QVariant::fromValue(quint32(c.Color)));
    // All 21 items fit in the open list without scrolling.
    setMaxVisibleItems(count());
    PickColor = [this](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(ToQColor(current), this, QStringLiteral("Color"));
        if (!chosen.isValid())
            return std::nullopt;
        return FromQColor(chosen);
    };
    // Index 1 is Black, the first named colour, so the box starts on black without using the
    // custom entry.
    Shown_ = 1;
    setCurrentIndex(Shown_);
    connect(this, &QComboBox::activated, this, GuardedSlot(this, &TColorBox::Activated));
}

TColor TColorBox::Selected() const
{
    return TColor(itemData(currentIndex()).value<quint32>());
}

void TColorBox::SetSelected(TColor color)
{
    // Bits above the lowest 24 are dropped, so they never stop a named colour from matching.
    color &= 0xFFFFFF;
    int index = -1;
    // The search skips the custom entry, and the first named match wins.
    for (int i = CustomIndex + 1; i < count() && index < 0; ++i)
        if (TColor(itemData(i).value<quint32>()) == color)
            index = i;
    if (index < 0) {
        SetCustomColor(color);
        index = CustomIndex;
    }
    Shown_ = index;
    setCurrentIndex(index);
}

void TColorBox::SetCustomColor(TColor color)
{
    setItemData(CustomIndex, QVariant::fromValue(quint32(color)));
    setItemIcon(CustomIndex, Swatch(color));
}

void TColorBox::Activated(int index)
{
    if (index == CustomIndex) {
        const TColor before = TColor(itemData(Shown_).value<quint32>());
        // A PickColor left empty counts as a cancel.
        const std::optional<TColor> chosen = PickColor ? PickColor(before) : std::nullopt;
        if (!chosen) {
            setCurrentIndex(Shown_); // the picker was cancelled: show what was there
            return;
        }
        SetCustomColor(*chosen & 0xFFFFFF);
    }
    // Picking a named entry emits Change even when the same index is chosen again.
    Shown_ = index;
    emit Change();
}
