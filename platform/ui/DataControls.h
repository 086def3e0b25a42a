#pragma once
// Data-aware controls bound to a field through a DataSource.
//
// Entry controls (DBEdit, DBMemo, DBDateEdit) write their text into the field
// when the focus leaves them and then run their exit handler exactly once,
// inside the handler guard; a read-only one runs nothing. A handler that stops (throws Abort or an error)
// gets the focus back and nothing further runs. A focus change caused by a
// window that the handler itself opened (a message box, a lookup) does not run
// the handler again. A field that refuses the text (a letter in a number
// field) reports the error and keeps the focus in the control.
//
// Controls display the current record and follow the query; they are
// read-only while the query is neither editing nor inserting unless they put
// it into edit mode when the user types (autoEdit, on by default).

#include "DataSource.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

class QButtonGroup;
class QGridLayout;

namespace ui {

using ExitHandler = std::function<void(QObject *sender)>;
using ChangeHandler = std::function<void(QObject *sender)>;

namespace detail {

// The leave-the-control step shared by the entry controls: writes the text,
// then runs the exit handler once inside the handler guard. A handler that
// stops gets the focus back for its control. While one control's step runs,
// focus changes of every other control (a message box, the refocus itself)
// run nothing.
class ExitRunner {
public:
    void entered() { m_entered = true; }
    void left(QWidget *control, QFocusEvent *e, const std::function<void()> &commit, const ExitHandler &onExit);
    static bool running();

private:
    bool m_entered = false;
};

// Puts a browsing query into edit mode before a key changes the text of a
// bound control; false (key to be dropped) when that failed.
bool prepareTyping(QWidget *control, DataSource *source, QKeyEvent *e);

} // namespace detail

// What every bound control shares: its data source and field.
class FieldLink {
public:
    virtual ~FieldLink();
    DataSource *dataSource() const { return m_source; }
    QString dataField() const { return m_field; }
    // The bound field of the current query, or null.
    db::Field *field() const;

    // What the control holds that has not reached its field (text typed
    // into an entry): written now, or throws when the field refuses it.
    virtual void updateRecord() { }
    virtual bool holdsChange() const { return false; }
    // The data source is being destroyed.
    void sourceGone() { m_source.clear(); }

protected:
    void bind(QObject *control, DataSource *source, const QString &field);
    // Called whenever the control must show the field again.
    virtual void refreshFromField() = 0;
    // The field for writing: puts a browsing query into edit mode first.
    db::Field *fieldForWriting() const;
    QPointer<DataSource> m_source;
    QString m_field;

private:
    QList<QMetaObject::Connection> m_links;
};

// An entry control: what the user types stays in the control until the
// focus leaves it, a save asks for it (updateRecord) or a detail form
// completes the edit; then it is written into the field and the exit
// handler runs once.
class EntryControl : public FieldLink {
public:
    // The exit handler; a detail form detaches it to run it by hand.
    ExitHandler onExit;
    // Writes the typed text into the field now (what leaving the control
    // does); throws when the field refuses it, keeping the text.
    virtual void commitText() = 0;
    void updateRecord() override { commitText(); }
    bool holdsChange() const override { return m_dirty; }

protected:
    void entered() { m_exit.entered(); }
    void left(QWidget *control, QFocusEvent *e)
    {
        m_exit.left(
            control, e, [this] { commitText(); }, onExit);
    }
    bool m_dirty = false; // typed since the field was last shown

private:
    detail::ExitRunner m_exit;
};

// The entry control a widget is, or null.
EntryControl *entryControl(QWidget *widget);

// Single-line entry. Upper-case entry where a screen asks (charCase Upper).
class DBEdit : public QLineEdit, public EntryControl {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };
    explicit DBEdit(QWidget *parent = nullptr);

    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    void setCharCase(CharCase c) { m_case = c; }

    // The lookup button F3 clicks while it is enabled.
    void setLookupButton(QAbstractButton *button) { m_lookup = button; }
    QAbstractButton *lookupButton() const { return m_lookup; }

    void commitText() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void refreshFromField() override;

private:
    CharCase m_case = CharCase::Normal;
    QPointer<QAbstractButton> m_lookup;
};

// Masked date entry, date only, "dd/mm/yyyy"; an empty mask is NULL.
class DBDateEdit : public QLineEdit, public EntryControl {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    // Refuses (Refusal) a date that does not exist or is not complete.
    void commitText() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void refreshFromField() override;
};

// Multi-line entry with a length limit; Enter makes a new line.
class DBMemo : public QPlainTextEdit, public EntryControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    void setMaxLength(int n)
    {
        m_maxLength = n;
        enforceMaxLength();
    }
    int maxLength() const { return m_maxLength; }
    void setReadOnlyText(bool r) { setReadOnly(r); }
    void commitText() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void refreshFromField() override;

private:
    void enforceMaxLength();
    int m_maxLength = 0;    // 0 = no limit
    bool m_showing = false; // text being set from the field
};

// Check box writing one of two values ("1" / "0").
class DBCheckBox : public QCheckBox, public FieldLink {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    void setValues(const QString &checked, const QString &unchecked);
    ChangeHandler onClick;

protected:
    void refreshFromField() override;

private:
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
};

// A group of radio buttons in columns, each with the value it writes.
class DBRadioGroup : public QGroupBox, public FieldLink {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    void addItem(const QString &caption, const QVariant &value);
    void setItemCaption(int index, const QString &caption);
    int count() const { return int(m_values.size()); }
    void setColumns(int columns);
    int itemIndex() const; // -1 when none is checked
    QAbstractButton *item(int index) const;
    ChangeHandler onChange; // after the user picked another item (not the one already chosen)

protected:
    void refreshFromField() override;

private:
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QList<QVariant> m_values;
    int m_columns = 1;
};

// Drop-down list of a lookup query; writes the key field of the chosen row.
class DBLookupComboBox : public QComboBox, public FieldLink {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);
    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    // Rows of an open query; keyField is written, listField shown.
    void setListSource(db::Query *list, const QString &keyField, const QString &listField);
    ChangeHandler onChange;

protected:
    void refreshFromField() override;

private:
    void fillList();
    QPointer<db::Query> m_list;
    QString m_keyField, m_listField;
};

// Read-only text of a field (labels showing names beside code entries),
// with an optional display format ("###,##0.00").
class DBText : public QLabel, public FieldLink {
    Q_OBJECT
public:
    explicit DBText(QWidget *parent = nullptr);
    void setDataBinding(DataSource *source, const QString &field)
    {
        bind(this, source, field);
        refreshFromField();
    }
    void setDisplayFormat(const QString &f)
    {
        m_format = f;
        refreshFromField();
    }
    // Words the database gives in Portuguese ("FECHADA") are shown
    // translated in this translation context; null: shown as they come.
    void setValueContext(const char *context)
    {
        m_valueContext = context;
        refreshFromField();
    }

protected:
    void refreshFromField() override;
    void changeEvent(QEvent *e) override;

private:
    QString m_format;
    const char *m_valueContext = nullptr;
};

} // namespace ui
