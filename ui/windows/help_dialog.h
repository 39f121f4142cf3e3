#pragma once

#include <QDialog>

class QLabel;

namespace ledbuck::ui {

// Help and about: the program's name, version and licence, a short how-to
// with the keys, and where the manual page and the README are. Not modal:
// the window it belongs to stays usable.
class HelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit HelpDialog(QWidget* parent);

    // The texts shown, one per row: caption and value.
    QList<QPair<QString, QString>> rows() const;

private:
    QList<QPair<QString, QString>> rows_;
};

// Where this installation keeps the documents the help names, as the user
// would type them: on Windows the files beside the program, elsewhere the
// install prefix's documentation folder and manual-page folder.
struct InstalledDocuments {
    QString licence; // the file, or the folder, with the licence texts
    QString manual;  // the manual as a text file, or the manual pages' folder
    QString readme;
    bool manualIsPage; // read with man(1), rather than opened as a file
};
InstalledDocuments InstalledDocumentsHere();

// Shows the window's help dialog, made on first use, and brings it to the
// front.
void ShowHelpDialog(QWidget& window);

} // namespace ledbuck::ui
