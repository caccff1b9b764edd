#pragma once
// The main window for widget tests.

#include "app/MainWindow.h"

#include <QTest>

#include <memory>

// Creates the main window as the program does and shows it; false when the
// window system never exposed it.
inline bool ShowMainForm(std::unique_ptr<TMainWindow>& main)
{
    main = CreateForms();
    main->show();
    return QTest::qWaitForWindowExposed(main.get());
}
