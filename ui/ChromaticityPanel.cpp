/*
 * Fills a grid of caption and value labels with the colorimetric values of one chromaticity, and
 * also provides the cached colorimetry and the table caption that the dialogs use. The constructor
 * builds every label once. SetPlane relabels the first row and records the plane, and ShowValues
 * later reads that plane to choose between the x, y texts and the u′, v′ texts. ShowValues
 * computes every value through DescribeChromaticity, using the colorimetry of the panel's Observer
 * and White, so both should be set before it is called.
 */
#include "ui/ChromaticityPanel.h"

#include "cie/CIERoutines.h"
#include "cie/ColorimetryText.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// The em dash shown for each value that has no text; it is also the starting text of every value
// label.
const QString NotDefined = QStringLiteral("\u2014");

// An empty text marks an undefined value, so the unit is joined only to a real number: "5000" with
// "K" gives "5000 K", while "" gives the dash.
QString WithUnit(const QString& text, const char* unit)
{
    return text.isEmpty() ? NotDefined : text + QLatin1Char(' ') + QLatin1String(unit);
}

QString OrDash(const QString& text)
{
    return text.isEmpty() ? NotDefined : text;
}

} // namespace

// Uses three function-local statics: a default colorimetry for a null observer, the observer last
// built from, and the colorimetry built from it. A reference kept from an earlier call sees the
// rebuilt value once a call with another observer arrives.
const TColorimetry& LoadedColorimetry(const TObserverPtr& observer)
{
    static const TColorimetry none;
    if (!observer)
        return none;
    // Held, so that another observer never comes to the same address unnoticed.
    static TObserverPtr builtFrom;
    static TColorimetry colorimetry;
    // The table is rebuilt only when SameObserver reports a different observer, so repeated calls
    // with one observer cost a single build.
    if (!SameObserver(builtFrom, observer)) {
        colorimetry = BuildColorimetry(*observer);
        builtFrom = observer;
    }
    return colorimetry;
}

TChromaticityPanel::TChromaticityPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChromaticityPanel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Creates a caption and a mouse-selectable value label that share one tooltip. Logical column
    // c takes grid columns 2c and 2c+1, so column 1 lands in grid columns 2 and 3. The pair is
    // returned so that callers can keep both labels or only the value.
    auto add = [&](int row, int column, const QString& caption, const QString& tip, const char* name) {
        auto* label = new QLabel(caption, this);
        auto* value = new QLabel(NotDefined, this);
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setToolTip(tip);
        value->setToolTip(tip);
        grid->addWidget(label, row, 2 * column);
        grid->addWidget(value, row, 2 * column + 1);
        return std::pair{label, value};
    };
    // Row 0 starts as u′, v′ because Plane_ starts as Cie1931xy; SetPlane relabels this row.
    std::tie(UCaption, UValue) = add(0, 0, QStringLiteral("u\u2032"), QStringLiteral("CIE 1976 u\u2032"), "UValue");
    std::tie(VCaption, VValue) = add(0, 1, QStringLiteral("v\u2032"), QStringLiteral("CIE 1976 v\u2032"), "VValue");
    CctValue = add(1, 0, QStringLiteral("CCT"),
                   QStringLiteral("Correlated colour temperature; none beyond 0.05 from the Planckian locus "
                                  "or outside 1000 K to 100 000 K"),
                   "CctValue")
                   .second;
    DuvValue = add(1, 1, QStringLiteral("Duv"),
                   QStringLiteral("Distance from the Planckian locus in CIE 1960 u, v; positive above it"), "DuvValue")
                   .second;
    DominantValue = add(2, 0, QStringLiteral("\u03bbd"),
                        QStringLiteral("Dominant wavelength from the white point; negative: the complementary "
                                       "wavelength of a purple"),
                        "DominantValue")
                        .second;
    PurityValue
        = add(2, 1, QStringLiteral("Purity"), QStringLiteral("Excitation purity from the white point"), "PurityValue").second;
    // Its row keeps its room while empty, so that the dialogs' fixed places hold.
    LocusNote = new QLabel(this);
    LocusNote->setObjectName(QStringLiteral("LocusNote"));
    LocusNote->setMinimumHeight(LocusNote->fontMetrics().height());
    grid->addWidget(LocusNote, 3, 0, 1, 4);
    // Only the value columns 1 and 3 stretch, so the captions stay at their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TChromaticityPanel::ShowValues(std::optional<TChromaticity> xy)
{
    // Without a chromaticity, t keeps its default texts, which OrDash and WithUnit turn into
    // dashes.
    TValueTexts t;
    bool outside = false;
    if (xy) {
        const TChromaticityValues v = DescribeChromaticity(LoadedColorimetry(Observer), xy->X, xy->Y, White);
        // Numbers use the current locale's decimal separator.
        t = ValueTexts(v, QLocale().decimalPoint());
        outside = v.OutsideLocus;
    }
    const bool xyRow = Plane_ != TPlaneKind::Cie1931xy;
    // In row 0, x and y are shown only when a chromaticity is given; otherwise the empty text
    // becomes the dash.
    UValue->setText(OrDash(xyRow ? (xy ? t.X : QString()) : t.U));
    VValue->setText(OrDash(xyRow ? (xy ? t.Y : QString()) : t.V));
    CctValue->setText(WithUnit(t.Cct, "K"));
    DuvValue->setText(OrDash(t.Duv));
    DominantValue->setText(WithUnit(t.Dominant, "nm"));
    PurityValue->setText(OrDash(t.Purity));
    LocusNote->setText(outside ? QStringLiteral("Outside the spectral locus: no light has this colour") : QString());
}

// Changes only captions and tooltips; the values already shown stay until the next ShowValues,
// which reads Plane_.
void TChromaticityPanel::SetPlane(TPlaneKind plane)
{
    Plane_ = plane;
    const bool xyRow = plane != TPlaneKind::Cie1931xy;
    UCaption->setText(xyRow ? QStringLiteral("x") : QStringLiteral("u\u2032"));
    VCaption->setText(xyRow ? QStringLiteral("y") : QStringLiteral("v\u2032"));
    const QString uTip = xyRow ? QStringLiteral("CIE 1931 x") : QStringLiteral("CIE 1976 u\u2032");
    const QString vTip = xyRow ? QStringLiteral("CIE 1931 y") : QStringLiteral("CIE 1976 v\u2032");
    UCaption->setToolTip(uTip);
    UValue->setToolTip(uTip);
    VCaption->setToolTip(vTip);
    VValue->setToolTip(vTip);
}

QString CmfTableText(const TObserverPtr& observer, const QFontMetrics& metrics, int width)
{
    const QString path = observer ? observer->Path() : QString();
    const QString caption = QStringLiteral("Colour-matching table: ");
    if (path.isEmpty())
        return caption + QStringLiteral("none loaded");
    // A width narrower than the caption passes 0 rather than a negative width to elidedText.
    return caption + metrics.elidedText(path, Qt::ElideMiddle, std::max(0, width - metrics.horizontalAdvance(caption)));
}
