#pragma once
// The dialogs of the Plot menu's document commands: the file dialogs and the
// question about unsaved changes.

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// "Lumicor plot (*.lumicor)", then every file.
QStringList DocumentFileFilters();

// Asks for a document to open; empty when cancelled.
QString RunOpenDocumentDialog(QWidget* parent, const QString& start);

// Asks for the name to save under, with ".lumicor" appended as an export
// appends its extension, and asks before that name replaces a file; empty
// when cancelled.
QString RunSaveDocumentDialog(QWidget* parent, const QString& start);

// "Save changes to NAME?" with Save, Discard and Cancel; the button chosen
// (Cancel also for Esc and the close box).
QMessageBox::StandardButton AskSaveChanges(QWidget* parent, const QString& documentName);
