/*
 * ModuleForm turns QDialog's show, activate and close events into the virtual handlers FormShow,
 * FormActivate and FormClose, each run through ui::guarded. reject() sends Escape through close(),
 * so FormClose can refuse it. m_closing marks the reject that QDialog::closeEvent itself makes.
 */
#include "ModuleForm.h"

#include "platform/ui/Guard.h"

#include <QCloseEvent>
#include <QMenu>

namespace framework {

ModuleForm::ModuleForm(QWidget *parent) : QDialog(parent)
{
    // By default, the show handler forwards to FormShow.
    OnShow = [this](QObject *sender) { FormShow(sender); };
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_popup)
            m_popup->popup(mapToGlobal(pos));
    });
}

void ModuleForm::setFormPopupMenu(QMenu *menu) { m_popup = menu; }

void ModuleForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous shows, such as a restore by the window system, do not run the handler.
    if (OnShow && !e->spontaneous()) {
        // The handler is copied, so it may replace or clear OnShow while it runs.
        auto handler = OnShow;
        ui::guarded([&] { handler(this); });
    }
}

bool ModuleForm::event(QEvent *e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        ui::guarded([this] { FormActivate(); });
    return result;
}

void ModuleForm::closeEvent(QCloseEvent *e)
{
    bool canClose = true;
    // If FormClose fails inside the guard, or sets canClose false, the event is ignored and the
    // window stays open.
    if (!ui::guarded([&] { FormClose(canClose); }) || !canClose) {
        e->ignore();
        return;
    }
    // While this flag is set, the reject made by QDialog::closeEvent goes straight to
    // QDialog::reject instead of calling close() again.
    m_closing = true;
    QDialog::closeEvent(e); // ends the modal loop through reject()
    m_closing = false;
}

void ModuleForm::reject()
{
    // A hidden window is rejected directly, since there is no close to run.
    if (m_closing || !isVisible())
        QDialog::reject();
    else
        close();
}

void ModuleForm::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

} // namespace framework
