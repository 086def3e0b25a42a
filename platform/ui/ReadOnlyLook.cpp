#include "ReadOnlyLook.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace ui {

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

class ReadOnlyLook : public QObject {
public:
    explicit ReadOnlyLook(QWidget *entry) : QObject(entry), m_entry(entry)
    {
        entry->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_entry)
            return false;
        switch (e->type()) {
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange: apply(); break;
        case QEvent::PaletteChange:
            // A form painting the entry while it shows the locked look: its
            // palette is the one to come back to.
            if (!m_applying && m_look != Look::Editable && paintedByForm()) {
                m_own = m_entry->palette();
                m_hadOwn = true;
                m_look = Look::Editable;
                apply();
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // Read-only: painted so in every state of the window; only disabled:
    // in the disabled state, which is the one it is painted in.
    enum class Look { Editable, Disabled, ReadOnly };

    Look wanted() const
    {
        if (m_entry->property("readOnly").toBool())
            return Look::ReadOnly;
        return m_entry->isEnabled() ? Look::Editable : Look::Disabled;
    }

    bool paintedByForm() const
    {
        for (QPalette::ColorGroup g : kGroups)
            if (m_entry->palette().brush(g, QPalette::Base) != m_set.brush(g, QPalette::Base))
                return true;
        return false;
    }

    void apply()
    {
        const Look look = wanted();
        if (look == m_look)
            return;
        m_applying = true;
        if (m_look == Look::Editable) {
            m_hadOwn = m_entry->testAttribute(Qt::WA_SetPalette);
            m_own = m_entry->palette();
        }
        if (look == Look::Editable) {
            m_entry->setPalette(m_hadOwn ? m_own : QPalette());
        } else {
            // Where the entry would be painted as an editable one; a colour
            // of the form's own for the locked entry stays.
            const QColor editable = QApplication::palette(m_entry).color(QPalette::Active, QPalette::Base);
            QPalette p = m_own;
            for (QPalette::ColorGroup g : kGroups)
                if ((look == Look::ReadOnly || g == QPalette::Disabled) && p.color(g, QPalette::Base) == editable)
                    p.setBrush(g, QPalette::Base, p.brush(g, QPalette::Window));
            m_entry->setPalette(p);
            m_set = m_entry->palette();
        }
        m_look = look;
        m_applying = false;
    }

    QWidget *m_entry;
    QPalette m_own;        // the entry's palette when it takes typing
    bool m_hadOwn = false; // ... set by a form (else inherited)
    QPalette m_set;        // the palette the locked look set
    Look m_look = Look::Editable;
    bool m_applying = false;
};

} // namespace

void followReadOnlyLook(QWidget *entry) { new ReadOnlyLook(entry); }

} // namespace ui
