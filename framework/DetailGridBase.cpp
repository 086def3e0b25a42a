#include "DetailGridBase.h"

#include "PaginaDoFoco.h"
#include "Permissoes.h"
#include "data/U_Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/Values.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>

namespace framework {

namespace {

// Constants the compiler initialises: nothing here waits for the order in
// which the library's files are initialised.
constexpr QLatin1StringView kSpeedButton("TSpeedButton");
constexpr QLatin1StringView kMenuItem("TMenuItem");
constexpr QLatin1StringView kDBGrid("TDBGrid");
constexpr QLatin1StringView kDBEdit("TDBEdit");     // single-line entries: read-only
constexpr QLatin1StringView kDBMemo("TDBMemo");     // memos: read-only
constexpr QLatin1StringView kDBChoice("TDBChoice"); // check boxes, radio groups, lookup lists: disabled

// The class name the view-only presentation goes by; only these exact
// classes are touched, not classes derived from them.
QString classeDe(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    if (meta == &ui::SpeedButton::staticMetaObject)
        return kSpeedButton;
    if (meta == &QAction::staticMetaObject)
        return kMenuItem;
    if (meta == &ui::DBGrid::staticMetaObject)
        return kDBGrid;
    if (meta == &ui::DBEdit::staticMetaObject || meta == &ui::DBDateEdit::staticMetaObject)
        return kDBEdit;
    if (meta == &ui::DBMemo::staticMetaObject)
        return kDBMemo;
    if (meta == &ui::DBCheckBox::staticMetaObject || meta == &ui::DBRadioGroup::staticMetaObject
        || meta == &ui::DBLookupComboBox::staticMetaObject)
        return kDBChoice;
    return QString();
}

// The window an object belongs to: its nearest enclosing module form (a
// screen opened from this one is a child object, but its controls are its
// own).
const QObject *janelaDe(const QObject *object)
{
    for (const QObject *o = object->parent(); o; o = o->parent())
        if (qobject_cast<const ModuleForm *>(o))
            return o;
    return nullptr;
}

} // namespace

DetailGridBase::DetailGridBase(const Design &design, QWidget *parent) : ModuleForm(parent)
{
    OnCommit = [](bool) {};
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_ToolBar = new ToolbarStrip(this);
    column->addWidget(Panel_ToolBar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    column->addWidget(m_client, 1);

    ToolbarStrip &bar = *Panel_ToolBar;
    if (design.separators)
        Template_Separator1 = bar.addSeparator(QStringLiteral("Template_Separator1"), 5);
    B_Novo = bar.addButton(QStringLiteral("B_Novo"), QString(), design.hintNovo, design.pictures, design.buttonWidth);
    B_Grava = bar.addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), design.hintGrava, design.pictures,
                            design.buttonWidth);
    if (design.separators)
        Template_Separator2 = bar.addDivider(QStringLiteral("Template_Separator2"));
    B_Sair = bar.addButton(QStringLiteral("B_Sair"), QString(), design.hintSair, design.pictures, design.buttonWidth);

    connect(B_Novo, &QAbstractButton::clicked, this, ui::handler(this, &DetailGridBase::B_NovoClick));
    connect(B_Grava, &QAbstractButton::clicked, this, ui::handler(this, &DetailGridBase::B_GravaClick));
    connect(B_Sair, &QAbstractButton::clicked, this, ui::handler(this, &DetailGridBase::B_SairClick));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QString(), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                             QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QString(), QKeySequence(Qt::Key_Escape), B_Sair);
    setFormPopupMenu(PopupMenu1);

    // For a descendant's item grid; it binds the handlers.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto item = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        QAction *a = PopupMenu2->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return a;
    };
    Adiciona1 = item(QStringLiteral("Adiciona1"), QString(), QKeySequence(Qt::Key_Insert));
    Modifica1 = item(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), design.modificaShortcut);
    Exclui1 = item(QStringLiteral("Exclui1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    ui::installFormKeys(this, B_Sair, true);
    mostraPaginaDoFoco(this);
    retranslateUi();
}

void DetailGridBase::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    Novo1->setText(tr("&Novo"));
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Exclui1->setText(tr("&Exclui"));
}

void DetailGridBase::lePermissoes()
{
    const Permissoes p = framework::lePermissoes();
    NO_Insert = p.noInsert;
    NO_Update = p.noUpdate;
    NO_Delete = p.noDelete;
}

bool DetailGridBase::editando() const { return MainTable && MainTable->isEditing(); }

void DetailGridBase::Altera() { MainTable->edit(); }

void DetailGridBase::Cancela() { MainTable->cancelUpdates(); }

void DetailGridBase::B_SairClick() { close(); }

void DetailGridBase::restauraApresentacao()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &entry = SavedObjects[i];
        if (i == 0) {
            OnShow = entry.OnShow;
            continue;
        }
        QObject *object = entry.SavedObject;
        if (!object)
            continue;
        if (entry.SavedClass == kSpeedButton || entry.SavedClass == kDBChoice)
            static_cast<QWidget *>(object)->setEnabled(entry.Enabled);
        else if (entry.SavedClass == kMenuItem)
            static_cast<QAction *>(object)->setEnabled(entry.Enabled);
        else if (entry.SavedClass == kDBGrid)
            static_cast<ui::DBGrid *>(object)->setReadOnly(entry.ReadOnly);
        else if (entry.SavedClass == kDBEdit)
            static_cast<QLineEdit *>(object)->setReadOnly(entry.ReadOnly);
        else if (entry.SavedClass == kDBMemo)
            static_cast<QPlainTextEdit *>(object)->setReadOnly(entry.ReadOnly);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void DetailGridBase::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    // A presentation still in effect is undone first: what is saved is
    // always the form's own state, never one the presentation left.
    if (SavedObjectsCount > 0) {
        restauraApresentacao();
        SaveObjectsNow = true;
    }
    raise();
    SavedObjects.clear();
    TSavedObject form;
    form.OnShow = OnShow;
    SavedObjects.push_back(std::move(form));
    OnShow = nullptr;
    SavedObjectsCount = 1;

    for (QObject *object : findChildren<QObject *>()) {
        if (SavedObjectsCount > MaxSavedObjects)
            break; // more than the presentation can hold: the rest stays as it is
        const QString cls = classeDe(object);
        if (cls.isEmpty() || object == B_Sair || object == Sair1 || janelaDe(object) != this)
            continue;
        TSavedObject entry;
        entry.SavedObject = object;
        entry.SavedClass = cls;
        if (cls == kDBGrid) {
            auto *grid = static_cast<ui::DBGrid *>(object);
            entry.ReadOnly = grid->isReadOnly();
            grid->setReadOnly(true);
        } else if (cls == kDBEdit) {
            // Entries take no typing: what cannot be saved is not typed.
            auto *edit = static_cast<QLineEdit *>(object);
            entry.ReadOnly = edit->isReadOnly();
            edit->setReadOnly(true);
        } else if (cls == kDBMemo) {
            auto *memo = static_cast<QPlainTextEdit *>(object);
            entry.ReadOnly = memo->isReadOnly();
            memo->setReadOnly(true);
        } else if (cls == kMenuItem) {
            auto *action = static_cast<QAction *>(object);
            entry.Enabled = action->isEnabled();
            action->setEnabled(false);
        } else {
            auto *button = static_cast<QWidget *>(object);
            entry.Enabled = button->isEnabled();
            button->setEnabled(false);
        }
        SavedObjects.push_back(std::move(entry));
        ++SavedObjectsCount;
    }
    SaveObjectsNow = false;
}

void DetailGridBase::novoRegistro() { MainTable->insert(); }

void DetailGridBase::aplicaNaTransacao(const std::function<void()> &change, bool exclusao,
                                       const std::function<void()> &recover, const std::function<void()> &naTransacao)
{
    auto recupera = [&recover] {
        try {
            recover();
        } catch (...) {
            // The original error is the one to report.
        }
    };
    // The record's checks run before any transaction is open: they may stop
    // with a message, and no row may be held while a window waits for the
    // person. What must hold rows until the commit runs in the update
    // object: its row check and its beforeApply.
    try {
        change();
    } catch (...) {
        recupera();
        throw;
    }
    db::Transaction transacao(MainTable->database(), db::Transaction::Policy::CommitWhatIsOpen);
    try {
        MainTable->applyUpdates();
        if (naTransacao)
            naTransacao();
        OnCommit(exclusao);
        transacao.commit();
    } catch (...) {
        // Rolled back before the error reaches the person.
        transacao.rollback();
        recupera();
        throw;
    }
    MainTable->commitUpdates();
}

void DetailGridBase::gravaNaTransacao(const std::function<void()> &naTransacao)
{
    // Back to edit on failure so that the user can correct the row; the
    // cached change stays in the log for the next try.
    aplicaNaTransacao([this] { MainTable->post(); }, false, [this] { Altera(); }, naTransacao);
}

void DetailGridBase::excluiNaTransacao()
{
    // A refused deletion puts the row back and the cursor on it: the row the
    // person chose stays the chosen one, for the next action too.
    const db::Query::Bookmark escolhida = MainTable->bookmark();
    aplicaNaTransacao([this] { MainTable->deleteRecord(); }, true,
                      [this, escolhida] {
                          Cancela();
                          if (MainTable->bookmarkValid(escolhida))
                              MainTable->gotoBookmark(escolhida);
                      },
                      {});
}

void DetailGridBase::reexecutaShow()
{
    if (OnShow) {
        auto handler = OnShow;
        handler(B_Novo);
    }
    marcaAbertura();
}

void DetailGridBase::showEvent(QShowEvent *e)
{
    ModuleForm::showEvent(e);
    m_leiturasDaAbertura.reset();
    marcaAbertura();
}

void DetailGridBase::marcaAbertura()
{
    m_aberto.clear();
    if (!MainTable || MainTable->state() != db::State::Edit)
        return;
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        m_aberto.append(MainTable->rowValue(MainTable->recNo(), i));
}

bool DetailGridBase::alteradoPelaPessoa() const
{
    if (MainTable->editorsHoldChanges())
        return true;
    if (!RegistroAlterado(MainTable))
        return false;
    // A new record counts as changed by its defaults alone.
    if (MainTable->state() != db::State::Edit || m_aberto.size() != MainTable->fieldCount())
        return true;
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        if (!db::values::sameValue(MainTable->rowValue(MainTable->recNo(), i), m_aberto[i]))
            return true;
    return false;
}

void DetailGridBase::focaPrimeiroCampo()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()
        && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void DetailGridBase::leAntesDeMostrar(db::ReadAhead &) { }

DetailGridBase::FimDaAbertura DetailGridBase::antecipaLeituras()
{
    m_leiturasDaAbertura.reset();
    auto adiante = std::make_shared<db::ReadAhead>();
    try {
        leAntesDeMostrar(*adiante);
        if (m_condicao.le)
            m_condicao.le(*adiante);
        adiante->send();
        m_leiturasDaAbertura = std::move(adiante);
    } catch (...) {
        // Only a shortcut: the showing reads for itself, and what failed
        // here fails there, in its own place and words.
    }
    return FimDaAbertura(*this);
}

void DetailGridBase::alteraEMostra(db::Query &query)
{
    MainTable = &query;
    const FimDaAbertura fim = antecipaLeituras(); // the caller's reads too
    const CondicaoDeAbertura condicao = std::exchange(m_condicao, {});
    if (condicao.abre && !condicao.abre())
        return;
    lePermissoes();
    // Each showing starts from the form's own state (and its show handler).
    restauraApresentacao();
    SaveObjectsNow = NO_Update;
    Altera();
    mostraModal();
}

void DetailGridBase::mostraModal()
{
    struct CancelaAoFechar {
        DetailGridBase *form;
        ~CancelaAoFechar()
        {
            if (form->editando())
                form->MainTable->cancel();
        }
    } cancela{this};
    exec();
}

void DetailGridBase::setSaveControls(const std::array<bool, 4> &enabled)
{
    B_Grava->setEnabled(enabled[0]);
    B_Novo->setEnabled(enabled[1]);
    Grava1->setEnabled(enabled[2]);
    Novo1->setEnabled(enabled[3]);
}

void DetailGridBase::consulta(const std::function<void(const std::array<bool, 4> &)> &restore)
{
    const std::array<bool, 4> before{B_Grava->isEnabled(), B_Novo->isEnabled(), Grava1->isEnabled(),
                                     Novo1->isEnabled()};
    setSaveControls({false, false, false, false});
    struct Restaura {
        const std::function<void(const std::array<bool, 4> &)> &restore;
        const std::array<bool, 4> &before;
        ~Restaura() { restore(before); }
    } restaura{restore, before};
    exec();
}

void DetailGridBase::perguntaAoFechar(bool &canClose, const QString &question,
                                      const std::function<void()> &completeEdit)
{
    // A view-only showing has nothing to save. A new row is the person's
    // own, whatever the right to change stored rows: it is asked about.
    if (!MainTable || apresentacaoSoLeitura() || !MainTable->cachedUpdates())
        return;
    if (completeEdit && editando())
        completeEdit();
    if (!MainTable->updatesPending() && !alteradoPelaPessoa())
        return;
    switch (ui::messageDlg(question, ui::MsgType::Confirmation, ui::MsgButtons::YesNoCancel)) {
    case ui::MsgAnswer::Yes:
        gravaAoFechar(); // a failure keeps the window open
        break;
    case ui::MsgAnswer::No: Cancela(); break;
    default: canClose = false; break;
    }
}

} // namespace framework
