/*
 * Lets the user tick which points to delete. Run fills a checkable list from the marks it is
 * given, with row 0 labelled "All" and row i labelled i, and then runs the dialog modally. Every
 * check change and every close copies the list's check states into DelMarks, and Run returns
 * DelMarks when the dialog is accepted. Both accept and reject end in done(), so DelMarks is
 * refreshed however the dialog closes.
 */
#include "dialogs/DeletePointsDialog.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TDeletePointsDialog::TDeletePointsDialog(QWidget* parent)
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
    PointList = new QListWidget(this);
    PointList->setGeometry(8, 32, 161, 97);
    PointList->setUniformItemSizes(true);
    caption->setBuddy(PointList);

    setTabOrder(DeleteBtn, CancelBtn);
    setTabOrder(CancelBtn, PointList);

    connect(DeleteBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(CancelBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::reject));
    connect(PointList, &QListWidget::itemChanged, this, GuardedSlot(this, &TDeletePointsDialog::PointListClickCheck));
}

std::optional<std::vector<bool>> TDeletePointsDialog::Run(const std::vector<bool>& marks)
{
    {
        // Signals are blocked while the list is rebuilt, so building it does not call
        // PointListClickCheck once per item. The call after the block records the whole list once.
        const QSignalBlocker blocker(PointList);
        PointList->clear();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // For marks of size 4 the rows read "All", "1", "2", "3". Empty marks give an empty
            // list and an empty result.
            auto* item = new QListWidgetItem(i == 0 ? QStringLiteral("All") : QString::number(i), PointList);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(marks[i] ? Qt::Checked : Qt::Unchecked);
            item->setSizeHint(QSize(0, 16));
        }
    }
    PointListClickCheck();
    PointList->setCurrentRow(0);
    DeleteBtn->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return DelMarks;
}

void TDeletePointsDialog::PointListClickCheck()
{
    DelMarks.assign(std::size_t(PointList->count()), false);
    for (int i = 0; i < PointList->count(); ++i)
        DelMarks[std::size_t(i)] = PointList->item(i)->checkState() == Qt::Checked;
}

void TDeletePointsDialog::FormClose()
{
    PointListClickCheck();
}

void TDeletePointsDialog::done(int result)
{
    FormClose();
    QDialog::done(result);
}
