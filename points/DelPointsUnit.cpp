/*
 * A dialog that lists "All" followed by one checkable row for each point number. Execute rebuilds
 * the rows unchecked for n points, runs the dialog modally and returns true when Delete closed it.
 * DelMarks mirrors the check states by row, with index 0 for "All" and index i for point i. It is
 * recomputed on every item change and again in done, so it matches the list however the dialog
 * closes.
 */
#include "points/DelPointsUnit.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TDelPoints::TDelPoints(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DelPoints"));
    setWindowTitle(QStringLiteral("Delete?"));
    setFont(DialogFont());
    setFixedSize(178, 180);

    auto* caption = new QLabel(QStringLiteral("Select points to delete"), this);
    caption->move(8, 8);
    DeleteBtn = new QPushButton(QStringLiteral("Delete"), this);
    DeleteBtn->setGeometry(8, 144, 75, 25);
    DeleteBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setGeometry(96, 144, 75, 25);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setGeometry(8, 32, 161, 97);
    CheckListBox1->setUniformItemSizes(true);
    caption->setBuddy(CheckListBox1);

    setTabOrder(DeleteBtn, CancelBtn);
    setTabOrder(CancelBtn, CheckListBox1);

    connect(DeleteBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(CancelBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::reject));
    connect(CheckListBox1, &QListWidget::itemChanged, this, GuardedSlot(this, &TDelPoints::CheckListBox1ClickCheck));
}

bool TDelPoints::Execute(int n)
{
    {
        // Adding items and setting their check states would emit itemChanged for each row. The
        // blocker silences these, and the marks are computed once afterwards.
        const QSignalBlocker blocker(CheckListBox1);
        CheckListBox1->clear();
        // i runs from 0 to n, which gives n + 1 rows: "All" plus points 1 to n.
        for (int i = 0; i <= n; ++i) {
            auto* item = new QListWidgetItem(i == 0 ? QStringLiteral("All") : QString::number(i), CheckListBox1);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            item->setSizeHint(QSize(0, 16));
        }
    }
    // Sizes DelMarks to the new row count, all false, before the dialog runs.
    CheckListBox1ClickCheck();
    CheckListBox1->setCurrentRow(0);
    DeleteBtn->setFocus();
    return exec() == QDialog::Accepted;
}

void TDelPoints::CheckListBox1ClickCheck()
{
    DelMarks.assign(std::size_t(CheckListBox1->count()), false);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        DelMarks[std::size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
}

void TDelPoints::FormClose()
{
    CheckListBox1ClickCheck();
}

// accept and reject both end here, so the marks are refreshed on Cancel too, and the caller
// decides by Execute's result.
void TDelPoints::done(int result)
{
    FormClose();
    QDialog::done(result);
}
