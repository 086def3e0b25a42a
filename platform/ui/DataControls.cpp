/*
 * Implements the data-aware controls. Each control registers with a DataSource through
 * FieldLink::bind and redraws in refreshFromField when the record changes or a field of the same
 * name reports a change. Entry controls keep typed text under a dirty flag. The first key that
 * changes text puts the query into edit mode (prepareTyping), and leaving the control runs
 * ExitRunner::left, which commits and then calls the exit handler inside guarded. Check box, radio
 * group and lookup list write when clicked, and show the field again when the write or handler
 * fails.
 */
#include "DataControls.h"

#include "Guard.h"
#include "ReadOnlyLook.h"
#include "platform/db/Errors.h"
#include "platform/db/Values.h"
#include "platform/report/DisplayFormat.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <cmath>

namespace ui {

namespace {

// Shared by every entry control. While above zero, any other control's focus-out runs nothing, so
// a message box opened by a handler, or the refocus after a failure, never starts a second commit.
int g_exitDepth = 0; // exit steps running (nested only through message boxes)

// Raises the depth for the life of the scope, so it falls back even when the guarded block ends
// early.
struct ExitScope {
    ExitScope() { ++g_exitDepth; }
    ~ExitScope() { --g_exitDepth; }
};

// A focus change into another window (a message box, a pop-up list, another
// application) is not leaving the control.
bool leavesWindow(const QFocusEvent *e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

// True for a key that would alter the text: edit shortcuts, Backspace, Delete, or a printable
// character. Enter, Tab and Escape only move or confirm, so they never force edit mode.
bool changesText(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)
        || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfLine)
        || e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord))
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return false;
    default: break;
    }
    const QString t = e->text();
    // A printable character pressed with Control or Alt is taken as a shortcut, not typing.
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Text of a value as an entry control shows it: numbers with the session's
// decimal separator.
QString entryText(const db::Field &f)
{
    const QVariant v = f.value();
    // Only Float goes through formatValue; every other type shows the field's own string.
    if (f.dataType() == db::FieldType::Float)
        return report::formatValue(v);
    return f.asString();
}

} // namespace

namespace detail {

bool ExitRunner::running() { return g_exitDepth > 0; }

// Runs the exit step only for a control that was entered and is not read-only.
void ExitRunner::left(QWidget *control, QFocusEvent *e, const std::function<void()> &commit, const ExitHandler &onExit)
{
    // Returns before m_entered is cleared, so when focus comes back from the other window the
    // control still counts as entered and its real exit later runs.
    if (leavesWindow(e))
        return;
    const bool wasEntered = m_entered;
    // Cleared before any other check, so each entry into the control yields at most one exit step.
    m_entered = false;
    // A read-only entry takes no typing: leaving it changes nothing, so its
    // check neither runs nor writes.
    if (!wasEntered || g_exitDepth > 0 || control->property("readOnly").toBool())
        return;
    ExitScope scope;
    // The copy keeps the callable alive even if it assigns a new onExit while it runs.
    const ExitHandler handler = onExit; // the handler may replace onExit
    // guarded yields false when commit or handler threw. Refocusing then calls entered() again, so
    // the next real exit retries, while the raised depth keeps this refocus from starting a step.
    const bool completed = guarded([&] {
        commit();
        if (handler)
            handler(control);
    });
    if (!completed && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// True lets the key through. No source, a query already editing, or a non-changing key pass at
// once. Read-only widgets pass because they ignore typing themselves. In Browse with autoEdit, the
// key passes only if edit() succeeded.
bool prepareTyping(QWidget *control, DataSource *source, QKeyEvent *e)
{
    if (!source || source->editing() || !changesText(e))
        return true;
    if (const auto *edit = qobject_cast<QLineEdit *>(control); edit && edit->isReadOnly())
        return true;
    if (const auto *memo = qobject_cast<QPlainTextEdit *>(control); memo && memo->isReadOnly())
        return true;
    if (source->state() == db::State::Browse && source->autoEdit)
        return guarded([source] { source->edit(); });
    return false; // a closed query, or browsing without autoEdit: the text stays the field's
}

} // namespace detail

// --- FieldLink --------------------------------------------------------------

FieldLink::~FieldLink()
{
    // Unregisters so the source's updateRecord and holdsChange never reach a destroyed link.
    if (m_source)
        m_source->removeLink(this);
}

// DataSource::field returns null for a missing or inactive query or an empty name.
db::Field *FieldLink::field() const { return m_source ? m_source->field(m_field) : nullptr; }

// A missing field throws db::Error. Edit mode is started on the data set directly, not through
// DataSource::edit, so it happens even with autoEdit off.
db::Field *FieldLink::fieldForWriting() const
{
    db::Field *f = field();
    if (!f)
        throw db::Error(QStringLiteral("Campo '%1' não encontrado.").arg(m_field));
    if (!m_source->editing())
        m_source->dataSet()->edit();
    return f;
}

void FieldLink::bind(QObject *control, DataSource *source, const QString &field)
{
    // Rebinding first drops the old connections and registration, so a control follows one source
    // at a time.
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        QObject::disconnect(c);
    m_links.clear();
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    m_field = field;
    if (!source)
        return;
    source->addLink(this);
    // The control is the connection context, so the lambdas stop when the control is destroyed.
    m_links << QObject::connect(source, &DataSource::recordChanged, control, [this] { refreshFromField(); });
    m_links << QObject::connect(source, &DataSource::fieldChanged, control, [this](db::Field *f) {
        // Field names match case-insensitively.
        if (f && f->fieldName().compare(m_field, Qt::CaseInsensitive) == 0)
            refreshFromField();
    });
}

// Returns null for check boxes, radio groups, lists, labels and any other widget.
EntryControl *entryControl(QWidget *widget)
{
    if (auto *e = qobject_cast<DBEdit *>(widget))
        return e;
    if (auto *d = qobject_cast<DBDateEdit *>(widget))
        return d;
    if (auto *m = qobject_cast<DBMemo *>(widget))
        return m;
    return nullptr;
}

// --- DBEdit -------------------------------------------------------------------

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    followReadOnlyLook(this);
    // textEdited fires only for user edits, so setText in refreshFromField never marks the control
    // dirty. setText moves the cursor to the end, hence the saved position, e.g. typing "a"
    // mid-word with Upper keeps the cursor after the new "A".
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_dirty = true;
        const QString cased = m_case == CharCase::Upper ? text.toUpper()
            : m_case == CharCase::Lower                 ? text.toLower()
                                                        : text;
        if (cased != text) {
            const int pos = cursorPosition();
            setText(cased);
            setCursorPosition(pos);
        }
    });
}

namespace {

// A number typed into a column with a precision that the column cannot
// store is refused here, in the person's words, before the server would.
void refuseTooLarge(const db::Field *f, const QString &typed)
{
    // Without a positive precision there is no limit to check. Unparsable text is left to
    // refuseUnreadable and the field.
    if (!f || f->precision() <= 0)
        return;
    const std::optional<double> number = db::values::parseTypedNumber(typed);
    if (!number || f->holds(*number))
        return;
    // Digits allowed before the separator: precision 10 with scale 2 allows 8 before and 2 after.
    const int before = f->precision() - f->scale();
    const QString message = f->scale() > 0
        ? QCoreApplication::translate("DBEdit",
                                      "O valor \"%1\" não cabe neste campo: informe um número com até %2 "
                                      "algarismos antes da vírgula e %3 depois dela.")
              .arg(typed.trimmed())
              .arg(before)
              .arg(f->scale())
        : QCoreApplication::translate("DBEdit",
                                      "O valor \"%1\" não cabe neste campo: informe um número com até %2 algarismos.")
              .arg(typed.trimmed())
              .arg(before);
    throw Refusal(message);
}

// The smallest number other than zero a column with `scale` decimals
// keeps, written as the entries write numbers ("0,0001").
QString smallestStep(int scale)
{
    // Scale 4 gives format "0.0000" and value 10^-4, shown as "0,0001". Scale 0 gives format "0"
    // and value 1.
    const QString format = scale > 0 ? QStringLiteral("0.") + QString(scale, QLatin1Char('0')) : QStringLiteral("0");
    return report::formatNumber(std::pow(10.0, -scale), format);
}

// A number other than zero typed into a column that keeps fewer decimals
// than it needs would be stored as zero: refused here, so that what the
// person typed is never turned into another value (nor into one the server
// then refuses with a text about the whole row).
void refuseRoundsToZero(const db::Field *f, const QString &typed)
{
    if (!f || f->precision() <= 0)
        return;
    const std::optional<double> number = db::values::parseTypedNumber(typed);
    // With scale 2, typed 0.004 becomes 0.4, rounds to 0 and is refused. 0.005 becomes 0.5, which
    // std::round takes to 1, so it is accepted. Zero itself is always allowed.
    if (!number || *number == 0 || std::round(std::fabs(*number) * std::pow(10.0, f->scale())) != 0)
        return;
    throw Refusal(QCoreApplication::translate("DBEdit",
                                              "O valor \"%1\" é pequeno demais para este campo e seria gravado como "
                                              "zero: o menor valor que ele guarda é %2.")
                      .arg(typed.trimmed(), smallestStep(f->scale())));
}

// A number typed as the session's language does not write one ("1.5" in
// Portuguese, "1,5" in English) is refused in the person's words, with the
// way the language writes it, rather than read as another number.
void refuseUnreadable(const db::Field *f, const QString &typed)
{
    // Checks only Float and Integer fields, and only text that parseTypedNumber could not read.
    if (!f || (f->dataType() != db::FieldType::Float && f->dataType() != db::FieldType::Integer)
        || db::values::parseTypedNumber(typed))
        return;
    // Only what reads as a number in some convention: other text (letters)
    // is no number at all, and the field reports it as such.
    static const QRegularExpression numberLike(QStringLiteral("^\\s*[-+]?[0-9.,]*[0-9][0-9.,]*\\s*$"));
    // Matches an optional sign, then digits, dots and commas with at least one digit, e.g. "1.5"
    // or "1,234,5".
    if (!numberLike.match(typed).hasMatch())
        return;
    // Integer columns, and numeric columns with scale 0, get a whole-number example in the
    // session's grouping. The rest get one with two decimals.
    const bool whole = f->dataType() == db::FieldType::Integer || (f->precision() > 0 && f->scale() == 0);
    const QString example = whole ? report::formatNumber(1234, QStringLiteral("#,##0"))
                                  : report::formatNumber(1234.56, QStringLiteral("#,##0.00"));
    throw Refusal(QCoreApplication::translate("DBEdit", "\"%1\" não é um número: escreva-o como %2.")
                      .arg(typed.trimmed(), example));
}

} // namespace

// The three refusals run before fieldForWriting, so refused text never puts the query into edit
// mode. A throw leaves m_dirty set and the typed text in place. A successful write reshows the
// field in its stored form.
void DBEdit::commitText()
{
    if (!m_dirty)
        return;
    const QString typed = text(); // entering edit mode shows the field again
    refuseUnreadable(field(), typed);
    refuseTooLarge(field(), typed);
    refuseRoundsToZero(field(), typed);
    db::Field *f = fieldForWriting();
    f->setValue(db::values::fromTyped(typed, f->dataType()));
    m_dirty = false;
    refreshFromField();
}

void DBEdit::focusInEvent(QFocusEvent *e)
{
    // Marked entered before the base handler runs.
    entered();
    QLineEdit::focusInEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    // The base focus-out finishes before the commit, which may open windows or move focus.
    QLineEdit::focusOutEvent(e);
    left(this, e);
}

void DBEdit::keyPressEvent(QKeyEvent *e)
{
    // F3 is consumed even when no usable lookup button exists, so it never reaches the line edit.
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        if (m_lookup && m_lookup->isEnabled() && m_lookup->isVisible())
            m_lookup->click();
        e->accept();
        return;
    }
    if (!detail::prepareTyping(this, m_source, e))
        return;
    QLineEdit::keyPressEvent(e);
}

void DBEdit::refreshFromField()
{
    const db::Field *f = field();
    // Only String fields with a positive size limit the length. Any other field gets 32767.
    const int limit = f && f->dataType() == db::FieldType::String && f->size() > 0 ? f->size() : 32767;
    if (limit != maxLength()) // setting it shows the text again
        setMaxLength(limit);
    const QString shown = f ? entryText(*f) : QString();
    if (shown != text()) // keeps the selection and the cursor otherwise
        setText(shown);
    // Clearing the flag drops any uncommitted typing as pending change.
    m_dirty = false;
}

// --- DBDateEdit -------------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    followReadOnlyLook(this);
    setProperty("habilitaControles", QStringLiteral("enabled"));
    connect(this, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
}

void DBDateEdit::commitText()
{
    if (!m_dirty)
        return;
    // Counts the characters actually entered. An empty mask writes a null value.
    QString digits = text();
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    QVariant value;
    if (!digits.isEmpty()) {
        const QDate date = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
        // A partial entry ("12/05") fails the count. A complete but nonexistent one, such as day
        // 31 of February, fails isValid.
        if (digits.size() != 8 || !date.isValid())
            throw Refusal(QStringLiteral("Data inválida: %1. Informe uma data existente no formato dd/mm/aaaa.")
                              .arg(displayText()));
        value = date;
    }
    db::Field *f = fieldForWriting();
    f->setValue(value);
    m_dirty = false;
    refreshFromField();
}

void DBDateEdit::focusInEvent(QFocusEvent *e)
{
    entered();
    QLineEdit::focusInEvent(e);
}

void DBDateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    left(this, e);
}

void DBDateEdit::keyPressEvent(QKeyEvent *e)
{
    if (!detail::prepareTyping(this, m_source, e))
        return;
    QLineEdit::keyPressEvent(e);
}

void DBDateEdit::refreshFromField()
{
    const db::Field *f = field();
    const QVariant v = f ? f->value() : QVariant();
    const QString shown
        = v.isNull() ? QString() : db::values::toDateTime(v).date().toString(QStringLiteral("dd/MM/yyyy"));
    // A null field while the empty mask reads back as "//" needs no setText, so the cursor stays
    // put.
    if (shown != text() && !(shown.isEmpty() && text() == QLatin1String("//")))
        setText(shown);
    m_dirty = false;
}

// --- DBMemo -------------------------------------------------------------------------

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab leaves the memo instead of inserting a tab, so keyboard users also trigger the exit
    // step.
    setTabChangesFocus(true);
    // A plain one-pixel border in the style's line colour: the style's
    // sunken frame loses its lines at a fractional scale (125 %).
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A plain Box frame draws in WindowText, so WindowText is set to Mid in every colour group.
    QPalette linha = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        linha.setColor(g, QPalette::WindowText, linha.color(g, QPalette::Mid));
    setPalette(linha);
    followReadOnlyLook(this);
    // textChanged also fires for setPlainText, so m_showing keeps field refreshes from marking the
    // memo dirty or trimming.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_dirty = true;
        enforceMaxLength();
    });
}

// Cuts what went beyond the limit at the cursor, i.e. the end of what was
// just typed or pasted.
void DBMemo::enforceMaxLength()
{
    if (m_maxLength <= 0)
        return;
    // characterCount counts the final paragraph separator, hence the -1. With limit 10 and 13
    // characters, excess is 3 and the 3 characters before the cursor go.
    const int excess = document()->characterCount() - 1 - m_maxLength;
    if (excess <= 0)
        return;
    QTextCursor c = textCursor();
    const int end = c.position();
    const int start = std::max(0, end - excess);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // When the cursor sat near the start, fewer than excess were removed, so the tail beyond
    // m_maxLength is cut as well.
    if (document()->characterCount() - 1 > m_maxLength) { // set from code, cursor elsewhere
        c.movePosition(QTextCursor::End);
        c.setPosition(m_maxLength, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    setTextCursor(c);
}

// No number checks and no reshow after writing: the memo keeps its text as typed.
void DBMemo::commitText()
{
    if (!m_dirty)
        return;
    const QString typed = toPlainText();
    db::Field *f = fieldForWriting();
    f->setValue(db::values::fromTyped(typed, f->dataType()));
    m_dirty = false;
}

void DBMemo::focusInEvent(QFocusEvent *e)
{
    entered();
    QPlainTextEdit::focusInEvent(e);
}

void DBMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    left(this, e);
}

void DBMemo::keyPressEvent(QKeyEvent *e)
{
    if (!detail::prepareTyping(this, m_source, e))
        return;
    QPlainTextEdit::keyPressEvent(e);
}

void DBMemo::refreshFromField()
{
    const db::Field *f = field();
    const QString text = f ? f->asString() : QString();
    if (text != toPlainText()) {
        m_showing = true;
        setPlainText(text);
        m_showing = false;
    }
    m_dirty = false;
}

// --- DBCheckBox ---------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // clicked fires only on user action. On a failed write or handler, the box is set back to what
    // the field holds.
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        const bool ok = guarded([&] {
            fieldForWriting()->setValue(checked ? m_checked : m_unchecked);
            if (onClick)
                onClick(this);
        });
        if (!ok)
            refreshFromField();
    });
}

// The field is compared as a string with the checked value. Any other content shows unchecked.
void DBCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    refreshFromField();
}

void DBCheckBox::refreshFromField()
{
    const db::Field *f = field();
    setChecked(f && f->asString() == m_checked);
}

// --- DBRadioGroup ---------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget *parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setVerticalSpacing(2);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        // A click on the item already chosen changes nothing.
        if (const db::Field *f = field(); f && !f->isNull() && db::values::sameValue(f->value(), m_values.value(index)))
            return;
        const bool ok = guarded([&] {
            // An index outside m_values writes a null QVariant.
            fieldForWriting()->setValue(m_values.value(index));
            if (onChange)
                onChange(this);
        });
        if (!ok)
            refreshFromField();
    });
}

void DBRadioGroup::addItem(const QString &caption, const QVariant &value)
{
    auto *button = new QRadioButton(caption, this);
    // Button id equals the value's position, so ids and m_values indices stay aligned. Items are
    // only ever appended.
    m_group->addButton(button, int(m_values.size()));
    m_values.append(value);
    setColumns(m_columns); // lays the items out again
    refreshFromField();
}

void DBRadioGroup::setItemCaption(int index, const QString &caption)
{
    if (QAbstractButton *b = item(index))
        b->setText(caption);
}

// Items fill the columns top to bottom, left to right.
void DBRadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    const int n = int(m_values.size());
    // For 5 items in 2 columns, rows is 3: items 0-2 fill column 0 and items 3-4 column 1.
    const int rows = std::max(1, (n + m_columns - 1) / m_columns);
    for (int i = 0; i < n; ++i) {
        QAbstractButton *b = item(i);
        m_layout->removeWidget(b);
        m_layout->addWidget(b, i % rows, i / rows);
    }
}

// Yields -1 when no button is checked.
int DBRadioGroup::itemIndex() const { return m_group->checkedId(); }

QAbstractButton *DBRadioGroup::item(int index) const { return m_group->button(index); }

void DBRadioGroup::refreshFromField()
{
    const db::Field *f = field();
    int found = -1;
    if (f && !f->isNull()) {
        // With duplicate values the first match is checked.
        for (int i = 0; i < m_values.size() && found < 0; ++i)
            if (db::values::sameValue(f->value(), m_values[i]))
                found = i;
    }
    if (found >= 0) {
        item(found)->setChecked(true);
        return;
    }
    m_group->setExclusive(false); // the only way to show no item checked
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

// --- DBLookupComboBox -------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // activated fires only for user picks. The chosen item's data, the key value, is written.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool ok = guarded([&] {
            fieldForWriting()->setValue(itemData(index));
            if (onChange)
                onChange(this);
        });
        if (!ok)
            refreshFromField();
    });
}

void DBLookupComboBox::setListSource(db::Query *list, const QString &keyField, const QString &listField)
{
    // Disconnects every connection from the old list to this control.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list)
        connect(list, &db::Query::rowsReset, this, [this] { fillList(); });
    fillList();
}

void DBLookupComboBox::fillList()
{
    // Blocks signals for the whole refill, so clearing and adding emit no change signals.
    const QSignalBlocker block(this);
    clear();
    if (m_list && m_list->isActive()) {
        const db::Field *key = m_list->findField(m_keyField);
        const db::Field *shown = m_list->findField(m_listField);
        // A missing key or list field, or an inactive query, leaves the list empty.
        if (key && shown) {
            for (int r = 0; r < m_list->recordCount(); ++r)
                addItem(db::values::toText(m_list->rowValue(r, shown->index())), m_list->rowValue(r, key->index()));
        }
    }
    refreshFromField();
}

void DBLookupComboBox::refreshFromField()
{
    const db::Field *f = field();
    int found = -1;
    if (f && !f->isNull()) {
        for (int i = 0; i < count() && found < 0; ++i)
            if (db::values::sameValue(f->value(), itemData(i)))
                found = i;
    }
    const QSignalBlocker block(this);
    // Index -1 shows nothing for a null field or a key absent from the list.
    setCurrentIndex(found);
}

// --- DBText ---------------------------------------------------------------------------------

DBText::DBText(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void DBText::refreshFromField()
{
    const db::Field *f = field();
    const QString shown = f ? report::formatValue(f->value(), m_format) : QString();
    // With a context, the formatted text is used as a translation source and stays as is when no
    // translation exists.
    setText(m_valueContext ? QCoreApplication::translate(m_valueContext, shown.toUtf8().constData()) : shown);
}

void DBText::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    // Translates the value again when the application language changes.
    if (e->type() == QEvent::LanguageChange && m_valueContext)
        refreshFromField();
}

} // namespace ui
