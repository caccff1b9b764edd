/*
 * Builds and runs the Point Values window: a white point choice, a read-only table with one row
 * per point, and Copy, Save and Close buttons. Execute stores the points and observer, fills the
 * table through LoadTable and runs the window modally; a new white point choice fills the table
 * again from the same stored points. Copy reads the cells back, so the clipboard holds what is
 * shown, while Save works the CSV out again from the stored points and the chosen white point,
 * asking for the file name through the replaceable SaveDialog. The choice and every button reach
 * their handlers through GuardedSlot.
 */
#include "dialogs/PointValuesDialog.h"

#include "output/PointValues.h"
#include "ui/ChromaticityPanel.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TPointValuesDialog::TPointValuesDialog(QWidget* parent)
    : QDialog(parent),
      SaveDialog(SavePointValuesFile)
{
    setObjectName(QStringLiteral("PointValuesForm"));
    setWindowTitle(QStringLiteral("Point Values"));
    setFont(DialogFont());

    WhiteChoice = new QComboBox(this);
    WhiteChoice->addItems({QStringLiteral("E (equal energy)"), QStringLiteral("D65")});
    WhiteChoice->setToolTip(QStringLiteral("The white point of dominant wavelength and purity"));
    auto* whiteLabel = new QLabel(QStringLiteral("White point"), this);
    whiteLabel->setBuddy(WhiteChoice);
    auto* top = new QHBoxLayout;
    top->addWidget(whiteLabel);
    top->addWidget(WhiteChoice);
    top->addStretch();

    // The column count comes from the same header the labels use, so the two always agree.
    Table = new QTableWidget(0, int(PointValuesHeader().size()), this);
    Table->setHorizontalHeaderLabels(PointValuesHeader());
    // The table only shows values and cannot be edited.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->setVisible(false);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    CopyBtn = new QPushButton(QStringLiteral("Copy"), this);
    CopyBtn->setToolTip(QStringLiteral("Copy the table as tab-separated text"));
    SaveBtn = new QPushButton(QStringLiteral("Save"), this);
    SaveBtn->setToolTip(QStringLiteral("Save the table as a CSV file"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyBtn);
    buttons->addWidget(SaveBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Table);
    layout->addLayout(buttons);
    resize(720, 320);

    // activated is emitted only for a user's choice; setCurrentIndex in code does not refill the
    // table.
    connect(WhiteChoice, &QComboBox::activated, this, GuardedSlot(this, &TPointValuesDialog::WhiteChoiceChange));
    connect(CopyBtn, &QPushButton::clicked, this, GuardedSlot(this, &TPointValuesDialog::CopyBtnClick));
    connect(SaveBtn, &QPushButton::clicked, this, GuardedSlot(this, &TPointValuesDialog::SaveBtnClick));
    connect(CloseBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
}

TWhitePoint TPointValuesDialog::White() const
{
    // Index 1 is D65, any other index E, following the order of addItems.
    return WhiteChoice->currentIndex() == 1 ? TWhitePoint::D65 : TWhitePoint::E;
}

void TPointValuesDialog::Execute(const TCiePoints& points, const TObserverPtr& observer)
{
    Observer_ = observer;
    // LoadTable reads Points_ and Observer_, so both are stored before it runs.
    Points_ = points;
    LoadTable();
    exec();
}

void TPointValuesDialog::LoadTable()
{
    const std::vector<QStringList> rows
        = PointValuesRows(Points_, LoadedColorimetry(Observer_), White(), QLocale().decimalPoint());
    Table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
            auto* item = new QTableWidgetItem(rows[std::size_t(r)][c]);
            // Column 0 is the label and stays left aligned; the numbers are aligned right.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(r, c, item);
        }
    // With no points there is nothing to copy or save, so both buttons are disabled.
    CopyBtn->setEnabled(!rows.empty());
    SaveBtn->setEnabled(!rows.empty());
}

void TPointValuesDialog::WhiteChoiceChange()
{
    LoadTable();
}

void TPointValuesDialog::CopyBtnClick()
{
    // The header and the rows are taken from the table, so the copy uses the shown texts and the
    // current white point.
    QStringList header;
    for (int c = 0; c < Table->columnCount(); ++c)
        header << Table->horizontalHeaderItem(c)->text();
    std::vector<QStringList> rows;
    for (int r = 0; r < Table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < Table->columnCount(); ++c)
            row << Table->item(r, c)->text();
        rows.push_back(row);
    }
    QGuiApplication::clipboard()->setText(TabSeparated(header, rows));
}

void TPointValuesDialog::SaveBtnClick()
{
    const QString name = SaveDialog(this);
    // An empty name means the user cancelled, and nothing is written.
    if (name.isEmpty())
        return;
    SavePointValuesCsv(name, Points_, LoadedColorimetry(Observer_), White());
}

QString SavePointValuesFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Save Point Values"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Comma separated values (*.csv)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Cancelling, or accepting with no file selected, gives an empty name, which SaveBtnClick
    // treats as no save.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
