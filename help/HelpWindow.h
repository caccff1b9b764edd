#pragma once
// Lumicor Help: the user guide (HTML in the resources) in one help window,
// opened at a section by the Help menu, F1 and each dialog's ?/F1.

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The sections that the dialogs open.
namespace HelpSection {
inline const QString Contents = QString();
inline const QString Diagram = QStringLiteral("diagram");
inline const QString Points = QStringLiteral("points");
inline const QString RemovePoints = QStringLiteral("remove-points");
inline const QString Spectra = QStringLiteral("spectra");
inline const QString Options = QStringLiteral("options");
inline const QString Standards = QStringLiteral("standards");
inline const QString Export = QStringLiteral("export");
inline const QString Documents = QStringLiteral("documents");
inline const QString Numbers = QStringLiteral("numbers");
inline const QString Tool = QStringLiteral("lumicor-cli");
} // namespace HelpSection

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the guide at the section (its anchor), or at its top for none.
    void ShowSection(const QString& section);
    // The section shown last by ShowSection or a link, empty at the top.
    QString Section() const;

    QTextBrowser* Browser = nullptr;
    QPushButton* BackBtn = nullptr;
    QPushButton* ForwardBtn = nullptr;
    QPushButton* ContentsBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
};

// The guide's own address: qrc:/help/lumicor-help.html.
QUrl HelpPage();

// Opens the one help window at the section, in front of the window of `from`
// and usable beside it, also while that window is a modal dialog.
void ShowHelp(QWidget* from, const QString& section);
// The help window, or null before the first ShowHelp.
THelpWindow* CurrentHelpWindow();

// Gives a dialog its help: F1 and the title bar's ? open the guide at the section.
void AttachHelp(QWidget* dialog, const QString& section);
