#pragma once

#include "design_file.h"
#include "products.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace ledbuck::ui {

class CalculatorWindow;

// The design files of the calculator windows: Open, Save, Save as, the
// recent designs, a .ledbuck file dropped onto any window of the program,
// the file's name and a mark in the title while the design differs from
// it, and the question before a design that differs is closed. A window
// whose design was never saved or opened has no file and asks nothing.
class DesignFiles : public QObject {
    Q_OBJECT

public:
    using CalculatorFor = std::function<CalculatorWindow&(const ProductWindow&)>;
    using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;
    using OpenDialog = std::function<QString(QWidget* parent)>;                    // empty: cancelled
    using SaveDialog = std::function<QString(QWidget* parent, const QString& name)>; // likewise
    enum class CloseAnswer { Save, Discard, Cancel };
    using CloseQuestion = std::function<CloseAnswer(QWidget* parent, const QString& fileName)>;
    // After a design was opened into its window, shown and calculated.
    using OpenedHandler = std::function<void(CalculatorWindow&)>;

    // The recent designs kept, newest first.
    static constexpr int kRecentDesigns = 8;

    explicit DesignFiles(CalculatorFor calculatorFor);
    ~DesignFiles() override;

    // Wires the window's entries, keys, title and close question; once per
    // window.
    void attach(CalculatorWindow& window);

    // Reads the design at path and opens it in its product's calculator
    // window: the texts put in, the envelope's and losses' parameters given
    // to their windows, calculated, the window shown. A file that is no
    // readable design is said in a box naming it and why, and changes
    // nothing; a parameter the windows cannot take is left out and said in
    // a box naming it and its value. Returns the window, or null.
    CalculatorWindow* openFile(const QString& path, QWidget* parent);
    void askAndOpen(QWidget* parent);
    // Saves the window's design to its file, or asks for one first (as
    // saveAs); false when it was not saved (cancelled, or the failure said).
    bool save(CalculatorWindow& window);
    bool saveAs(CalculatorWindow& window);

    // The window's file (absolute), empty for none.
    QString filePath(const CalculatorWindow& window) const;
    // Whether the window's design differs from its file; false without one.
    bool differs(const CalculatorWindow& window) const;
    // The document the window's design is now: its file's, other members
    // kept, with the texts as typed now and the operating-range and losses
    // windows' parameters (written where the file had them or a box was
    // changed from its default).
    DesignDocument documentOf(const CalculatorWindow& window) const;
    // Asks about each design that differs from its file before the program
    // ends; false when one was cancelled or could not be saved.
    bool mayClose(QWidget* parent);

    QStringList recentFiles() const;

    // Stand-ins for tests.
    void setMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }
    void setOpenDialog(OpenDialog dialog) { openDialog_ = std::move(dialog); }
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    void setCloseQuestion(CloseQuestion question) { closeQuestion_ = std::move(question); }
    void setOpenedHandler(OpenedHandler handler) { opened_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Kept {
        QString path;          // absolute
        DesignDocument saved;  // as read or last written
    };
    bool writeTo(CalculatorWindow& window, const QString& path);
    bool parametersWritable(CalculatorWindow& window);
    bool askToKeep(CalculatorWindow& window);
    void updateTitle(CalculatorWindow& window);
    void remember(const QString& path);
    void fillRecentMenu(CalculatorWindow& window);

    CalculatorFor calculatorFor_;
    MessagePresenter presenter_;
    OpenDialog openDialog_;
    SaveDialog saveDialog_;
    CloseQuestion closeQuestion_;
    OpenedHandler opened_;
    std::vector<CalculatorWindow*> windows_;
    std::map<const CalculatorWindow*, Kept> kept_;
};

} // namespace ledbuck::ui
