#pragma once
// The delete dialog: "All" and one entry per point, each with a check box.

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

class TDelPoints : public QDialog {
    Q_OBJECT
public:
    explicit TDelPoints(QWidget* parent = nullptr);

    // Lists "All" and the points 1..n, all unchecked, runs the dialog, and
    // tells whether Delete closed it.
    bool Execute(int n);

    // Entry 0 is "All", entry i point i; recorded at every check and at closing.
    std::vector<bool> DelMarks;

    void CheckListBox1ClickCheck();
    void FormClose();
    void done(int result) override;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
