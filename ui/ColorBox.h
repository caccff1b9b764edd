#pragma once
// A colour drop-down: a custom entry that opens a colour picker, the standard
// named colours and the extended named colours, each with its swatch.

#include "base/Color.h"

#include <QComboBox>

#include <functional>
#include <optional>

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);

    static constexpr int CustomIndex = 0;

    TColor Selected() const;
    // Shows a colour without signalling a change. A colour that the list
    // lacks is shown through the custom entry.
    void SetSelected(TColor color);

    // Asks the user for a colour, starting from the one shown; nothing when
    // cancelled. A colour dialog unless replaced.
    std::function<std::optional<TColor>(TColor current)> PickColor;

signals:
    // The user chose a colour.
    void Change();

private:
    void Activated(int index);
    void SetCustomColor(TColor color);

    int Shown_ = -1;
};
