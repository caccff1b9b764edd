#pragma once
// The delete dialog: "All" and one entry per point, each with a check box.

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

class TDeletePointsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDeletePointsDialog(QWidget* parent = nullptr);

    // Lists "All" and the points 1..n (marks has n + 1 entries, checked as
    // they say), runs the dialog modally and returns the marks on Delete,
    // nothing on Cancel.
    std::optional<std::vector<bool>> Run(const std::vector<bool>& marks);

    // Entry 0 is "All", entry i point i; recorded at every check and at closing.
    std::vector<bool> DelMarks;

    void PointListClickCheck();
    void FormClose();
    void done(int result) override;

    QListWidget* PointList = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
