// A handler that throws, behind any signal, reaches the user as one error box
// and the program goes on.

#include "base/Errors.h"
#include "tests/UiTestUtil.h"
#include "ui/ErrorReport.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// A form whose three handlers each throw a different kind of exception: the program's error with a
// message, EInvalidOp, and a standard runtime_error from a handler that returns bool.
class TThrowingForm : public QWidget {
public:
    int Calls = 0;
    // Calls grows before each throw, so the test can see that each handler ran: the click adds 1
    // and setValue(5) adds 5, which makes the 6 checked below.
    void Click() { ++Calls, throw ELumicorError(QStringLiteral("No ink")); }
    void Value(int v) { Calls += v, throw EInvalidOp(); }
    bool Close() { throw std::runtime_error("plain"); }
};

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    void GuardedSlotsReportWhatTheirHandlersThrow()
    {
        TThrowingForm form;
        QPushButton button(&form);
        QSpinBox spin(&form);
        QPushButton closer(&form);
        QObject::connect(&button, &QPushButton::clicked, &form, GuardedSlot(&form, &TThrowingForm::Click));
        QObject::connect(&spin, &QSpinBox::valueChanged, &form, GuardedSlot(&form, &TThrowingForm::Value));
        QObject::connect(&closer, &QPushButton::clicked, &form, GuardedSlot(&form, &TThrowingForm::Close));
        // Each error box is modal, so every call below blocks until this helper's timer, firing
        // inside the box's own event loop, accepts it.
        TMessageBoxes boxes;
        button.click();
        spin.setValue(5);
        closer.click();
        QCOMPARE(form.Calls, 6);
        // Each throw produced exactly one box, in the order of the calls, with its message ending
        // in a full stop.
        QCOMPARE(boxes.Texts,
                 QStringList({QStringLiteral("No ink."), QStringLiteral("Invalid floating point operation."),
                              QStringLiteral("plain.")}));
        QCOMPARE(boxes.Titles.value(0), ApplicationTitle);
    }
};

QTEST_MAIN(TestErrorReport)
#include "ErrorReport_uitest.moc"
