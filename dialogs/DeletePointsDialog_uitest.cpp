/*
 * Drives the delete dialog through Run. Each test hands WhenModal the steps to take on the open
 * dialog, ending with a button or key that closes it, and then checks what Run returned. The tests
 * cover the list's entries, a cancelled run that returns nothing and leaves no checks for the next
 * run, and Space toggling the current row.
 */
#include "dialogs/DeletePointsDialog.h"
#include "tests/UiTestUtil.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

class DelPointsTest : public QObject {
    Q_OBJECT

    using TMarks = std::vector<bool>;

private slots:
    void ListsAllAndEveryPointUnchecked()
    {
        TDeletePointsDialog dialog;
        QStringList entries;
        bool anyChecked = false;
        WhenModal([&](QWidget*) {
            for (int i = 0; i < dialog.PointList->count(); ++i) {
                entries << dialog.PointList->item(i)->text();
                anyChecked |= dialog.PointList->item(i)->checkState() != Qt::Unchecked;
            }
            dialog.CancelBtn->click();
        });
        QVERIFY(!dialog.Run(TMarks(11, false)));
        QCOMPARE(entries, (QStringList{"All", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QVERIFY(!anyChecked);
    }

    void MarksAreRecordedAndNoneSurviveTheNextOpening()
    {
        TDeletePointsDialog dialog;
        WhenModal([&](QWidget*) {
            dialog.PointList->item(2)->setCheckState(Qt::Checked);
            dialog.DeleteBtn->click();
        });
        // Row 2 is checked, so the result is true only at index 2 of the four marks.
        QCOMPARE(dialog.Run(TMarks(4, false)), std::optional<TMarks>(TMarks{false, false, true, false}));

        WhenModal([&](QWidget*) {
            dialog.PointList->item(0)->setCheckState(Qt::Checked);
            dialog.PointList->item(1)->setCheckState(Qt::Checked);
            QTest::keyClick(dialog.PointList, Qt::Key_Escape);
        });
        QCOMPARE(dialog.Run(TMarks(3, false)), std::nullopt); // Esc: no marks at all

        WhenModal([&](QWidget*) { dialog.DeleteBtn->click(); });
        // Run rebuilds the rows from the marks passed in, so the rows checked before Esc come back
        // unchecked.
        QCOMPARE(dialog.Run(TMarks(3, false)), std::optional<TMarks>(TMarks{false, false, false}));
    }

    void SpaceTogglesTheCurrentEntry()
    {
        TDeletePointsDialog dialog;
        WhenModal([&](QWidget*) {
            dialog.PointList->setFocus();
            dialog.PointList->setCurrentRow(1);
            QTest::keyClick(dialog.PointList, Qt::Key_Space);
            dialog.DeleteBtn->click();
        });
        QCOMPARE(dialog.Run(TMarks(3, false)), std::optional<TMarks>(TMarks{false, true, false}));
    }
};

QTEST_MAIN(DelPointsTest)
#include "DeletePointsDialog_uitest.moc"
