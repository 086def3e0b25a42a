#pragma once
// What every window of the module shares, in place of the platform's form:
// the form's events as virtual handlers that always run inside the handler
// guard (no exception crosses the event loop), a close that can be refused,
// the form's pop-up menu and retranslation when the language changes.
//
//   FormShow     - showEvent, through the show handler OnShow (a window may
//                  remove and restore it);
//   FormActivate - each time the window becomes the active window;
//   FormClose    - close(), B_Sair and Escape; canClose = false keeps the
//                  window open.
//
// Creation steps run in the constructors: each class finishes its own
// constructor with its creation step, so a derived class's step follows its
// base's, each exactly once.

#include <QDialog>
#include <functional>

class QMenu;

namespace framework {

class ModuleForm : public QDialog {
    Q_OBJECT
public:
    explicit ModuleForm(QWidget *parent = nullptr);

    // The show handler; null while removed (the view-only presentation of
    // the detail forms removes it).
    std::function<void(QObject *sender)> OnShow;

    virtual void FormShow(QObject *sender) { }
    virtual void FormActivate() { }
    virtual void FormClose(bool &canClose) { }

    // Sets the texts of the current language.
    virtual void retranslateUi() { }

    // The form's pop-up menu (right click anywhere in the window).
    void setFormPopupMenu(QMenu *menu);
    QMenu *formPopupMenu() const { return m_popup; }

    // Closing through Escape or the window's close box runs FormClose too.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QMenu *m_popup = nullptr;
    bool m_closing = false;
};

} // namespace framework
