#include "dialogs/SpectrumDialog.h"
#include "ui/DialogFont.h"

#include "cie/CIERoutines.h"
#include "cie/ColorimetryText.h"
#include "scene/CiePoints.h"
#include "scene/PlotOptions.h"
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/SpectrumPointText.h"
#include "ui/ChromaticityPanel.h"
#include "ui/ErrorReport.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// The reader's own messages: an error box with one OK button.
void ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    box.exec();
}

QLineEdit* LabelledEdit(QWidget* parent, QLabel*& label, const QString& caption, int x, int y, int w)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, w, 24);
    label = new QLabel(caption, parent);
    label->setGeometry(x, y - 16, w, 14);
    label->setBuddy(edit);
    return edit;
}

// The height the spectrum list adds to the dialog, and where it goes.
constexpr int SpectrumListRow = 48;
constexpr int SpectrumListTop = 72;

// The file that the field names: a typed or pasted path as it stands, or
// without the blanks around it when only that names a file; a file URL (as a
// file manager pastes it) as its local path.
QString TypedFileName(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("file:"))) {
        const QUrl url(trimmed);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    if (!QFileInfo::exists(text) && QFileInfo::exists(trimmed))
        return trimmed;
    return text;
}

QPushButton* Button(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, y, w, 25);
    return button;
}

} // namespace

TSpectrumDialog::TSpectrumDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      OpenDialog(OpenSpectrumFile)
{
    setWindowTitle(QStringLiteral("Spectra to CIE"));
    setFont(DialogFont());
    setFixedSize(377, 173);

    SpecFileEdit = LabelledEdit(this, SpecFileLabel, QStringLiteral("Spectrum File"), 8, 32, 281);
    BrowseBtn = Button(this, QStringLiteral("Browse"), 296, 32, 75);
    CIEXEdit = LabelledEdit(this, CIEXLabel, QStringLiteral("CIE 1931 : X"), 8, 88, 121);
    CIEXEdit->setReadOnly(true);
    CIEYEdit = LabelledEdit(this, CIEYLabel, QStringLiteral("CIE 1931 : Y"), 136, 88, 121);
    CIEYEdit->setReadOnly(true);
    CalBtn = Button(this, QStringLiteral("Calculate"), 272, 88, 97);
    AddButton = Button(this, QStringLiteral("Add CIE Point"), 56, 132, 121);
    AddButton->setDefault(true);
    AddButton->setEnabled(false);
    CancelButton = Button(this, QStringLiteral("Cancel"), 232, 132, 81);
    FullLabel
        = new QLabel(QStringLiteral("The plot already holds %1 points, the most it can show.").arg(MaxCiePoints), this);
    FullLabel->setGeometry(8, 114, 361, 16);
    FullLabel->hide();
    SpectrumList = new QComboBox(this);
    SpectrumList->setGeometry(8, SpectrumListTop + 16, 281, 24);
    SpectrumListLabel = new QLabel(QStringLiteral("Spectrum"), this);
    SpectrumListLabel->setGeometry(8, SpectrumListTop, 281, 14);
    SpectrumListLabel->setBuddy(SpectrumList);
    SpectrumList->hide();
    SpectrumListLabel->hide();
    setTabOrder(BrowseBtn, SpectrumList);

    SpecFileEdit->setObjectName(QStringLiteral("SpecFileEdit"));
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    CIEXEdit->setObjectName(QStringLiteral("CIEXEdit"));
    CIEYEdit->setObjectName(QStringLiteral("CIEYEdit"));
    CalBtn->setObjectName(QStringLiteral("CalBtn"));
    AddButton->setObjectName(QStringLiteral("AddButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    SpectrumList->setObjectName(QStringLiteral("SpectrumList"));

    connect(SpecFileEdit, &QLineEdit::textEdited, this, GuardedSlot(this, &TSpectrumDialog::SpecFileEditChange));
    SpecFileEdit->installEventFilter(this);
    connect(BrowseBtn, &QPushButton::clicked, this, [this] { Guarded(this, [this] { BrowseBtnClick(); }); });
    connect(CalBtn, &QPushButton::clicked, this, [this] { Guarded(this, [this] { CalBtnClick(); }); });
    connect(AddButton, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(CancelButton, &QPushButton::clicked, this, [this] { Guarded(this, [this] { CancelButtonClick(); }); });
    connect(SpectrumList, &QComboBox::activated, this, GuardedSlot(this, &TSpectrumDialog::SpectrumListChange));

    // Beneath x and y, the numbers derived from them; what lies below moves down to make room.
    ValuesPanel = new TChromaticityPanel(this);
    const int room = ValuesPanel->sizeHint().height() + 4;
    ValuesPanel->setGeometry(8, 116, 361, room - 4);
    for (QWidget* below :
         {static_cast<QWidget*>(FullLabel), static_cast<QWidget*>(AddButton), static_cast<QWidget*>(CancelButton)})
        below->move(below->x(), below->y() + room);
    setFixedSize(width(), height() + room);

    // Which table weighs the spectra: one in the working folder replaces the installed one.
    TableLabel = new QLabel(this);
    TableLabel->setObjectName(QStringLiteral("TableLabel"));
    TableLabel->setGeometry(8, height() - 13, 361, 16);
    setFixedSize(width(), height() + 19);
}

std::optional<TChosenSpectrum> TSpectrumDialog::Run(const TObserverPtr& observer, bool pointListFull)
{
    Observer = observer;
    // The point list may have filled up or emptied since the last time.
    listFull_ = pointListFull;
    UpdateAddButton();
    UpdateTableLabel();
    if (exec() != QDialog::Accepted || !resultReady_)
        return std::nullopt;
    return choice_;
}

void TSpectrumDialog::BrowseBtnClick()
{
    const QString name = OpenDialog(this);
    if (name.isEmpty())
        return;
    fileName_ = name;
    SpecFileEdit->setText(name);
    spectra_ = {};
    ShowSpectrumList(false);
    // The values shown were the previous file's.
    ClearResult();
}

bool TSpectrumDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the path calculates; it must not reach the default button,
    // which would add the point before it was seen.
    if (watched == SpecFileEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded(this, [this] { CalBtnClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSpectrumDialog::CalBtnClick()
{
    fileName_ = TypedFileName(SpecFileEdit->text());
    if (fileName_.trimmed().isEmpty()) {
        spectra_ = {};
        ShowSpectrumList(false);
        ClearResult();
        ShowError(this, QStringLiteral("No spectrum file is named: type its path or choose it with Browse"));
        return;
    }
    // A file that cannot be read leaves nothing to show: neither an earlier
    // file's result nor one from the rows before a bad line.
    try {
        spectra_ = ReadSpectrumSet(fileName_);
    } catch (const ESpectrumFileError& e) {
        spectra_ = {};
        ShowSpectrumList(false);
        ClearResult();
        ShowError(this, e.Message);
        return;
    }
    FillSpectrumList();
    CalcChosenSpectrum();
}

void TSpectrumDialog::SpectrumListChange()
{
    // The result shown must be the chosen spectrum's, or none.
    try {
        CalcChosenSpectrum();
    } catch (...) {
        ClearResult();
        throw;
    }
}

void TSpectrumDialog::CalcChosenSpectrum()
{
    const std::size_t i = spectra_.Spectra.size() > 1 ? std::size_t(std::max(SpectrumList->currentIndex(), 0)) : 0;
    try {
        choice_ = ChosenSpectrum(Observer, spectra_, i);
    } catch (const ESpectrumFileError& e) {
        ClearResult();
        ShowError(this, e.Message);
        return;
    }
    UpdateCIE();
    resultReady_ = true;
    UpdateAddButton();
}

void TSpectrumDialog::FillSpectrumList()
{
    // The spectrum chosen before stays chosen when the same file is read again.
    const QString chosen = SpectrumList->currentText();
    const bool sameFile = listFile_ == spectra_.FileName;
    SpectrumList->clear();
    if (spectra_.Spectra.size() > 1) {
        for (const TSpectrum& s : spectra_.Spectra)
            SpectrumList->addItem(s.Name);
        const int again = sameFile ? SpectrumList->findText(chosen, Qt::MatchExactly) : -1;
        SpectrumList->setCurrentIndex(std::max(again, 0));
    }
    listFile_ = spectra_.FileName;
    ShowSpectrumList(spectra_.Spectra.size() > 1);
}

void TSpectrumDialog::ShowSpectrumList(bool shown)
{
    if (shown == !SpectrumList->isHidden())
        return;
    // Everything below the file's name makes room for the list, or takes it back.
    const int dy = shown ? SpectrumListRow : -SpectrumListRow;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w != SpectrumList && w != SpectrumListLabel && w->y() >= SpectrumListTop)
            w->move(w->x(), w->y() + dy);
    SpectrumList->setVisible(shown);
    SpectrumListLabel->setVisible(shown);
    setFixedSize(width(), height() + dy);
}

void TSpectrumDialog::SpecFileEditChange()
{
    if (TypedFileName(SpecFileEdit->text()) != fileName_) {
        resultReady_ = false;
        UpdateAddButton();
        // The list held the spectra of the file calculated before.
        ShowSpectrumList(false);
    }
}

void TSpectrumDialog::CancelButtonClick()
{
    reject();
}

void TSpectrumDialog::UpdateCIE()
{
    // The digits that lumicor-cli xy prints, in the user's decimal separator.
    const QString separator = QLocale().decimalPoint();
    CIEXEdit->setText(FixedText(double(choice_.X), 6, separator));
    CIEYEdit->setText(FixedText(double(choice_.Y), 6, separator));
    ValuesPanel->Observer = Cie1931Values ? Observer : nullptr;
    ValuesPanel->ShowValues(TChromaticity{choice_.X, choice_.Y});
}

void TSpectrumDialog::ClearResult()
{
    CIEXEdit->clear();
    CIEYEdit->clear();
    ValuesPanel->ShowValues(std::nullopt);
    resultReady_ = false;
    UpdateAddButton();
}

void TSpectrumDialog::UpdateTableLabel()
{
    const TObserverPtr& observer = Observer;
    ValuesPanel->Observer = Cie1931Values ? observer : nullptr;
    TableLabel->setText(CmfTableText(observer, TableLabel->fontMetrics(), TableLabel->width()));
    TableLabel->setToolTip(observer ? observer->Path() : QString());
}

void TSpectrumDialog::UpdateAddButton()
{
    const bool full = listFull_;
    AddButton->setEnabled(resultReady_ && !full);
    AddButton->setToolTip(full ? FullLabel->text() : QString());
    FullLabel->setVisible(full);
}

QStringList SpectrumFilePatterns()
{
    return {QStringLiteral("*.csv"),  QStringLiteral("*.txt"), QStringLiteral("*.sp"),   QStringLiteral("*.ti3"),
            QStringLiteral("*.spdx"), QStringLiteral("*.xls"), QStringLiteral("*.cgats")};
}

QStringList SpectrumFileFilters()
{
    // "*" rather than "*.*": here a file name need not hold a dot.
    return {QStringLiteral("Spectrum files (%1)").arg(SpectrumFilePatterns().join(QLatin1Char(' '))),
            QStringLiteral("Comma separated valuesfile (*.csv)"), QStringLiteral("Text document (*.txt)"),
            QStringLiteral("All files (*)")};
}

QString OpenSpectrumFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Open"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = SpectrumFileFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
