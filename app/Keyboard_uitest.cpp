// The program without a mouse: menus by their mnemonics and F10, the plot's
// menu by Shift+F10 and the menu key, and each dialog's Tab order.

#include "app/MainWindow.h"
#include "cie/ColorStd.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DeletePointsDialog.h"
#include "dialogs/ImageSizeDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PointEditor.h"
#include "dialogs/SpectrumDialog.h"
#include "scene/CiePoints.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"
#include "ui/ColorBox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

// The control that has the focus: a spin box or combo box rather than its
// inner edit.
QWidget* FocusedControl()
{
    // Tab lands on the inner line edit of a spin box or an editable combo box, so its parent is
    // returned instead, to match the widget pointers an expected chain lists. With no focus at all
    // this returns null.
    QWidget* w = QApplication::focusWidget();
    if (w && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())))
        return w->parentWidget();
    return w;
}

// Turns a chain into text for a failed comparison. Each widget gives its class name, plus its
// caption when it is a button, and a null entry gives "none", for example "QPushButton OK,
// QLineEdit".
QString Describe(const QList<QWidget*>& chain)
{
    QStringList out;
    for (QWidget* w : chain) {
        QString text = w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none");
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text += QLatin1Char(' ') + b->text();
        out << text;
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

// Each case starts from a freshly shown main window, made by init. Cleanup closes any popup left
// open before the window is destroyed.
class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;

    // The controls that Tab visits from the one with the focus, in order,
    // until it comes back.
    static QList<QWidget*> TabChain(QWidget* dialog, QWidget* first)
    {
        // Focus may only move once the dialog is active and events have run, so setFocus is
        // retried up to 100 times with 5 ms waits. If it never arrives, the chain starts from
        // whatever holds the focus, and the comparison fails.
        for (int i = 0; i < 100 && FocusedControl() != first; ++i) {
            first->setFocus();
            QTest::qWait(5);
        }
        QList<QWidget*> chain{FocusedControl()};
        // At most 40 presses. The walk stops when the focus comes back to the start or leaves the
        // dialog, so a cycle that never returns to the start cannot loop forever.
        for (int i = 0; i < 40; ++i) {
            // The key goes to the real focus widget, the inner edit when there is one, because
            // that is the widget Qt takes Tab from.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = FocusedControl();
            // isAncestorOf is false for a null widget, so losing the focus also ends the chain.
            if (now == chain.first() || !dialog->isAncestorOf(now))
                break;
            chain << now;
        }
        return chain;
    }

    // Opens a dialog without a modal loop, checks its Tab order, closes it.
    static void CheckTabOrder(QDialog* dialog, const QList<QWidget*>& expected)
    {
        dialog->show();
        dialog->activateWindow();
        // Keys reach a dialog only once its window is active, so the walk waits for that.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const QList<QWidget*> chain = TabChain(dialog, expected.first());
        // Hidden before the check, so a failing QVERIFY2 that returns early leaves no dialog open
        // for the next case.
        dialog->hide();
        QVERIFY2(chain == expected, qPrintable(Describe(chain) + QStringLiteral("  expected: ") + Describe(expected)));
    }

    // Null when no popup is open, or when the active popup is not a QMenu. This lets QTRY_COMPARE
    // wait for a menu to close.
    QMenu* OpenPopup() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    void Activate()
    {
        // Shortcuts and key clicks reach the window only while it is active, and a dialog or popup
        // from an earlier step may have taken the activation.
        Main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Main_.get()));
    }

private slots:
    void init()
    {
        UseDataFolder();
        QVERIFY(ShowMainForm(Main_));
    }

    void cleanup()
    {
        // A popup left open by a failed step would otherwise outlive the window and catch the next
        // case's keys.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        Main_.reset();
    }

    void MenusOpenByTheirMnemonicsAndF10()
    {
        Activate();
        // Handled by the window's own F10 action, which makes the Plot entry of the menu bar
        // active.
        QTest::keyClick(Main_.get(), Qt::Key_F10);
        QTRY_COMPARE(OpenPopup(), Main_->PlotMenu);
        // The first Escape closes the popup.
        QTest::keyClick(OpenPopup(), Qt::Key_Escape);
        // A second Escape goes to a popup still open, or else to the window. This way neither the
        // menu nor the bar's keyboard mode is left over for the loop below.
        QTest::keyClick(OpenPopup() ? static_cast<QWidget*>(OpenPopup()) : Main_.get(), Qt::Key_Escape);
        QTRY_COMPARE(OpenPopup(), static_cast<QMenu*>(nullptr));

        const struct {
            Qt::Key key;
            QMenu* menu;
        } menus[] = {{Qt::Key_P, Main_->PlotMenu},
                     {Qt::Key_O, Main_->ObserverMenu},
                     {Qt::Key_T, Main_->ToolsMenu},
                     {Qt::Key_H, Main_->HelpMenu}};
        for (const auto& m : menus) {
            // Each mnemonic is tried from an active window with no popup, so one menu's state
            // cannot carry into the next.
            Activate();
            QTest::keyClick(Main_.get(), m.key, Qt::AltModifier);
            QTRY_COMPARE(OpenPopup(), m.menu);
            OpenPopup()->close();
            QTRY_COMPARE(OpenPopup(), static_cast<QMenu*>(nullptr));
        }
    }

    // A command from a menu by the keyboard alone: Alt+T, the first item,
    // Return opens the spectrum dialog.
    void ACommandRunsFromTheKeyboard()
    {
        Activate();
        QWidget* asked = nullptr;
        // Records which dialog came up modally and closes it with Escape, so the test goes on
        // instead of blocking in the dialog's loop.
        WhenModal([&](QWidget* modal) {
            asked = modal;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::keyClick(Main_.get(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(OpenPopup(), Main_->ToolsMenu);
        // Alt+T opens Tools with its first item highlighted, and Return then triggers that item.
        QCOMPARE(Main_->ToolsMenu->activeAction(), Main_->SpectraToCieCmd);
        QTest::keyClick(OpenPopup(), Qt::Key_Return);
        QTRY_COMPARE(asked, static_cast<QWidget*>(Main_->SpectrumDialog));
    }

    // The colour standard and Copy Image are only in the plot's menu, which
    // Shift+F10 and the menu key open.
    void ThePlotsMenuOpensFromTheKeyboard()
    {
        Activate();
        QTest::keyClick(Main_.get(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_COMPARE(OpenPopup(), Main_->PlotImageMenu);
        QTest::keyClick(OpenPopup(), Qt::Key_Down); // Color Standard
        // Right opens the submenu, which then becomes the active popup in place of the plot's
        // menu.
        QTest::keyClick(OpenPopup(), Qt::Key_Right);
        QTRY_VERIFY(OpenPopup() != Main_->PlotImageMenu);
        QTest::keyClick(OpenPopup(), Qt::Key_Return); // EBU, the first
        QTRY_COMPARE(OpenPopup(), static_cast<QMenu*>(nullptr));
        // The scene's green coordinate is compared too, so the test checks that the standard
        // really changed, not only the check mark.
        QCOMPARE(Main_->Model().Scene.Standard.GreenX, EBUStd.GreenX);
        QVERIFY(Main_->EbuItem->isChecked());

        Activate();
        // Cleared so that only a copy made through the menu can put a 400 × 400 image there.
        QApplication::clipboard()->clear();
        QTest::keyClick(Main_.get(), Qt::Key_Menu);
        QTRY_COMPARE(OpenPopup(), Main_->PlotImageMenu);
        QTest::keyClick(OpenPopup(), Qt::Key_C); // "&Copy Image"
        QTRY_COMPARE(QApplication::clipboard()->image().size(), QSize(400, 400));
    }

    void EveryEnabledCommandIsInAMenuThatKeysOpen()
    {
        // Holds the actions of these menus and of their submenus one level down.
        QList<QAction*> reachable;
        for (QMenu* menu : {Main_->PlotMenu, Main_->ObserverMenu, Main_->ViewMenu, Main_->ToolsMenu, Main_->HelpMenu,
                            Main_->PlotImageMenu})
            for (QAction* a : menu->actions())
                reachable << a << (a->menu() ? a->menu()->actions() : QList<QAction*>{});
        // Every action that has a caption and is not itself a submenu must be reachable. The
        // failure message names the one that is missing.
        for (QAction* a : Main_->findChildren<QAction*>()) {
            if (a->isSeparator() || a->text().isEmpty() || a->menu())
                continue;
            QVERIFY2(reachable.contains(a), qPrintable(a->text()));
        }
    }

    void DialogsTabInOrder()
    {
        // The counter last, where it is enabled: in modify mode with several points.
        TPointEditor* e = Main_->PointEditor;
        e->LoadDataInEditor(StartCie());
        e->NEdit->setEnabled(true);
        CheckTabOrder(e,
                      {e->CieXEdit, e->CieYEdit, e->CieLabelEdit, e->ColorChoice, e->ShapeChoice, e->SizeEdit,
                       e->FillBox, e->OKBtn, e->CancelBtn, e->NEdit});

        // A group of radio buttons is one stop; the arrow keys move within it.
        TOptionsDialog* o = Main_->OptionsDialog;
        o->Options() = Main_->Model().Scene.Options;
        o->Options().ShowTitle = true;
        o->LoadForm();
        CheckTabOrder(o,
                      {o->TitleEdit, o->TitleColorBox, o->ShowTitleButton, o->FontButton, o->AxisColorBox,
                       o->BackColorBox, o->PlotColorBox, o->FullColorBox, o->GamutBox, o->LabelButtons->button(0),
                       o->PlanckianBox, o->DaylightBox, o->WavelengthBox, o->XCaptionEdit, o->YCaptionEdit, o->ResetBtn,
                       o->OkButton, o->CancelButton});

        TImageSizeDialog* s = Main_->ImageSizeDialog;
        CheckTabOrder(s, {s->HtBar, s->HtEdit, s->WidBar, s->WidEdit, s->AcceptButton, s->CancelButton});

        TSpectrumDialog* f = Main_->SpectrumDialog;
        CheckTabOrder(f, {f->SpecFileEdit, f->BrowseBtn, f->CIEXEdit, f->CIEYEdit, f->CalBtn, f->CancelButton});

        TDeletePointsDialog* d = Main_->DeletePointsDialog;
        // In this dialog the list comes after the two buttons.
        CheckTabOrder(d, {d->DeleteBtn, d->CancelBtn, d->PointList});
    }
};

QTEST_MAIN(KeyboardTest)
#include "Keyboard_uitest.moc"
