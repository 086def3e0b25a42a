/*
 * Turns a window's widget tree into a list of Acao values, replays them one at a time, and answers
 * the windows that open in the meantime. acoesDe walks controles(), which numbers each control by
 * how many earlier controls share its nomeDoControle name, so an action stores a name and an
 * ordinal instead of a pointer. executa finds the widget again through localiza, using the same
 * numbering, so the window's tree must keep the same order between the two calls. Menu items are
 * read by opening each host's context menu, copying its actions and hiding it, and executa opens
 * the same menu again to click the item. Atendente hooks atende into the given Janelas for every
 * non-popup window, and fecha borrows its resposta while closing.
 */
#include "Acoes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <utility>

namespace pessoa {

namespace {

// Walks up only as far as the window, not past it, so a control counts as inside a grid, spin box
// or combo only when that container is in the same window; the widget itself is not tested.
bool dentroDe(const QWidget *w, const char *classe)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->inherits(classe))
            return true;
    return false;
}

// A null area, or the window itself as area, admits every visible, enabled control of the window;
// otherwise the control must descend from area.
bool naArea(QWidget *janela, QWidget *area, QWidget *w)
{
    return w->window() == janela && w->isVisible() && w->isEnabled()
        && (!area || area == janela || area->isAncestorOf(w));
}

// The controls of the window in the order of its widget tree, each with
// its name and which of that name it is.
QList<std::pair<QWidget *, int>> controles(QWidget *janela)
{
    // vistos counts names seen so far: three unnamed line edits under the same named parent get
    // ordinals 0, 1 and 2 in findChildren order. Widgets of child windows are skipped before
    // counting, so they do not shift the ordinals.
    QList<std::pair<QWidget *, int>> lista;
    QHash<QString, int> vistos;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (w->window() == janela)
            lista.append({w, vistos[nomeDoControle(w)]++});
    return lista;
}

// Recomputes the numbering on each call, so it matches acoesDe only while the names and order of
// the earlier controls are unchanged; null when the control is gone.
QWidget *localiza(QWidget *janela, const Acao &a)
{
    for (const auto &[w, ordem] : controles(janela))
        if (ordem == a.ordem && nomeDoControle(w) == a.alvo)
            return w;
    return nullptr;
}

// Leaves out the editors that belong to grids, spin boxes and combo boxes (a combo's inner line
// edit, for instance), so only the outer control gets a Digita action.
bool entrada(const QWidget *w)
{
    if (dentroDe(w, "QAbstractItemView") || dentroDe(w, "QAbstractSpinBox") || dentroDe(w, "QComboBox"))
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w);
}

// The first column a person could see and click; falls back to 0 when every column is hidden or
// has zero width.
int primeiraColuna(QTableView *v)
{
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c) && v->columnWidth(c) > 0)
            return c;
    return 0;
}

// Clicks the row of the grid the actions work on.
bool clicaLinha(QTableView *v, const LinhaDaGrade &linha, QString *porque)
{
    // Without a chooser the first row is used; a chooser that returns -1 puts the row out of
    // range, and the click is refused with a reason.
    const int r = linha ? linha(v) : 0;
    if (r < 0 || r >= v->model()->rowCount()) {
        if (porque)
            *porque = QStringLiteral("a grade não tem a linha do estado");
        return false;
    }
    return clicaCelula(v, r, primeiraColuna(v));
}

// Where a right click shows the window's own menu: a label, which leaves the
// click to the window, or the window itself.
QWidget *fundo(QWidget *janela)
{
    // Takes the first visible label with text, in findChildren order; a window without one takes
    // the right click itself.
    for (QLabel *l : janela->findChildren<QLabel *>())
        if (l->window() == janela && l->isVisible() && !l->text().isEmpty())
            return l;
    return janela;
}

QMenu *abreMenu(QWidget *alvo, QPoint ponto)
{
    // Sends the context-menu event straight to the widget rather than pressing a mouse button,
    // then returns the popup that is active afterwards, or null if none is.
    QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, alvo->mapToGlobal(ponto));
    QApplication::sendEvent(alvo, &e);
    assenta();
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The menu a right click shows on the host: on a grid, on the row of the
// state; elsewhere, in the middle of the control.
QMenu *menuDe(QWidget *host, const LinhaDaGrade &linha, QString *porque)
{
    if (auto *v = qobject_cast<QTableView *>(host)) {
        if (!clicaLinha(v, linha, porque))
            return nullptr;
        // The chooser is asked again after the click and must give the same row; the menu opens at
        // the centre of that row's first visible cell, in viewport coordinates.
        const int r = linha ? linha(v) : 0;
        return abreMenu(v->viewport(), v->visualRect(v->model()->index(r, primeiraColuna(v))).center());
    }
    return abreMenu(host, host->rect().center());
}

// What a person types into an entry, by the name written beside it: a
// value the entry's checks accept (a code that exists in the demo data),
// other than the one shown, so that a save that should not happen can.
QString valorPara(QWidget *w, const QString &mostrado)
{
    // Each label has two accepted codes, and the second is typed when the entry already shows the
    // first, so the value always changes. For example, an entry named Empresa showing " 2 " trims
    // to "2" and gets "1". An unlisted name gets "7".
    static const QList<std::pair<const char *, QStringList>> kBons{
        {"Conta Contábil", {QStringLiteral("31102"), QStringLiteral("31101")}},
        {"Objeto Custo", {QStringLiteral("11"), QStringLiteral("10")}},
        {"Ordem Serviço", {QStringLiteral("1"), QStringLiteral("4")}},
        {"Almoxarifado", {QStringLiteral("2"), QStringLiteral("1")}},
        {"Solicitante", {QStringLiteral("2"), QStringLiteral("1")}},
        {"Material", {QStringLiteral("1002"), QStringLiteral("1001")}},
        {"Empresa", {QStringLiteral("2"), QStringLiteral("1")}},
    };
    // A widget with no accessible interface gets an empty name, which matches no label and gets
    // the fallback.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    const QString nome = i ? i->text(QAccessible::Name) : QString();
    for (const auto &[rotulo, valores] : kBons)
        if (nome == QString::fromUtf8(rotulo))
            return valores[0] == mostrado.trimmed() ? valores[1] : valores[0];
    return QStringLiteral("7");
}

// Prefers the object name; an unnamed action is identified by its text exactly as set, including
// any '&' mnemonic marker.
QString idDe(const QAction *a) { return a->objectName().isEmpty() ? a->text() : a->objectName(); }

// The same NativeText string serves both descriptions and the duplicate-shortcut keys in acoesDe,
// so both must use this one format.
QString nomeDaTecla(QKeyCombination k) { return QKeySequence(k).toString(QKeySequence::NativeText); }

} // namespace

// A named widget is just its name; an unnamed one is its parent's name, then '>' and its class, so
// an unnamed QLineEdit inside a widget named F_X becomes F_X>QLineEdit. The recursion stops at the
// first named ancestor, and an unnamed window contributes only its class.
QString nomeDoControle(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget *p = w->parentWidget();
    return (p && !w->isWindow() ? nomeDoControle(p) + QLatin1Char('>') : QString())
        + QString::fromLatin1(w->metaObject()->className());
}

// A copy of its own: a control's name or text may be a literal of the
// module library, which goes when the library is unloaded, and an action
// outlives the library it was read from (the matrix starts the module again
// after an action that changed rows).
namespace {
// Building from the raw characters and size makes a new buffer, whereas copying the QString would
// share the source's data.
QString copiaPropria(const QString &texto) { return QString(texto.constData(), texto.size()); }
} // namespace

QString Acao::descricao() const
{
    // Ordinal 0 is left out, so the first control of a name reads as the name alone and the third
    // as name#2.
    const QString onde = ordem ? QStringLiteral("%1#%2").arg(alvo).arg(ordem) : alvo;
    switch (tipo) {
    case Clique: return QStringLiteral("clique em %1").arg(onde);
    case Marca: return QStringLiteral("marca %1").arg(onde);
    case Digita: return QStringLiteral("digita \"%1\" em %2 e sai").arg(texto, onde);
    case Pesquisa: return QStringLiteral("F3 em %1 e escolhe").arg(onde);
    case ItemDeMenu: return QStringLiteral("menu de %1: %2").arg(onde, texto);
    case Atalho: return QStringLiteral("atalho %1 (%2) em %3").arg(nomeDaTecla(tecla), texto, onde);
    case Tecla: return QStringLiteral("tecla %1 em %2").arg(nomeDaTecla(tecla), onde);
    case DuploClique: return QStringLiteral("duplo clique em %1").arg(onde);
    }
    return onde;
}

QList<Acao> acoesDe(QWidget *janela, QWidget *area, const LinhaDaGrade &linha)
{
    QList<Acao> acoes;
    QSet<QString> teclas; // a menu's shortcut that is also a grid key is one action
    // Every alvo comes from nomeDoControle, so executa's comparison with the window's name and
    // localiza see the same string.
    auto acao = [&](Acao::Tipo tipo, QWidget *w, int ordem) {
        Acao a;
        a.tipo = tipo;
        a.alvo = copiaPropria(nomeDoControle(w));
        a.ordem = ordem;
        return a;
    };
    // The menus: the window's, where the screen is the whole window, and
    // each grid's.
    QList<std::pair<QWidget *, int>> hospedes;
    // Radio buttons and check boxes are also QAbstractButtons, so they have to be tested before
    // the general button branch.
    for (const auto &[w, ordem] : controles(janela)) {
        if (!naArea(janela, area, w))
            continue;
        if (qobject_cast<QRadioButton *>(w)) {
            if (!static_cast<QRadioButton *>(w)->isChecked())
                acoes << acao(Acao::Marca, w, ordem);
        } else if (qobject_cast<QCheckBox *>(w)) {
            acoes << acao(Acao::Marca, w, ordem);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // Buttons inside grids, tab bars, spin boxes and combo boxes, and buttons whose parent
            // is a tab bar, belong to those controls and get no click of their own.
            if (!dentroDe(b, "QAbstractItemView") && !dentroDe(b, "QTabBar") && !dentroDe(b, "QAbstractSpinBox")
                && !dentroDe(b, "QComboBox") && !qobject_cast<QTabBar *>(b->parentWidget()))
                acoes << acao(Acao::Clique, w, ordem);
        } else if (entrada(w)) {
            Acao a = acao(Acao::Digita, w, ordem);
            auto *linhaDeTexto = qobject_cast<QLineEdit *>(w);
            // Masked line edits and spin boxes get a fixed digit string, and a combo gets the down
            // arrow (executa presses Key_Down for it). Any other entry gets valorPara's code,
            // chosen from its current text.
            a.texto = copiaPropria(linhaDeTexto && !linhaDeTexto->inputMask().isEmpty() ? QStringLiteral("01012030")
                                       : qobject_cast<QAbstractSpinBox *>(w)            ? QStringLiteral("01012030")
                                       : qobject_cast<QComboBox *>(w)
                                       ? QStringLiteral("↓")
                                       : valorPara(w, linhaDeTexto ? linhaDeTexto->text() : QString()));
            acoes << a;
            if (linhaDeTexto)
                acoes << acao(Acao::Pesquisa, w, ordem);
        } else if (auto *v = qobject_cast<QTableView *>(w)) {
            // Each grid gets Insert, Ctrl+Delete and Return as Tecla actions. Their name-plus-key
            // strings are recorded, so a menu item on the same grid with the same shortcut adds no
            // second Atalho.
            for (QKeyCombination k : {QKeyCombination(Qt::Key_Insert), QKeyCombination(Qt::CTRL | Qt::Key_Delete),
                                      QKeyCombination(Qt::Key_Return)}) {
                Acao a = acao(Acao::Tecla, w, ordem);
                a.tecla = k;
                acoes << a;
                teclas << a.alvo + nomeDaTecla(k);
            }
            acoes << acao(Acao::DuploClique, v, ordem);
            hospedes.append({w, ordem});
        }
    }
    // The window's own menu is read only when the whole window is in scope; it is read first, with
    // ordinal 0.
    if (!area || area == janela)
        hospedes.prepend({janela, 0});
    for (const auto &[host, ordem] : std::as_const(hospedes)) {
        QWidget *alvo = host == janela ? fundo(janela) : host;
        // A null porque means that a refused grid row or a host without a menu simply skips that
        // host.
        QMenu *menu = menuDe(alvo, linha, nullptr);
        if (!menu)
            continue;
        const QList<QAction *> itens = menu->actions();
        // The items are copied before hiding, so each menu is closed before the next host's menu
        // is opened.
        menu->hide();
        assenta();
        for (QAction *item : itens) {
            // Separators, hidden or disabled items and submenu entries give no action, and the
            // items inside submenus are not visited.
            if (item->isSeparator() || !item->isVisible() || !item->isEnabled() || item->menu())
                continue;
            Acao a = acao(Acao::ItemDeMenu, host, ordem);
            a.texto = copiaPropria(idDe(item));
            acoes << a;
            if (item->shortcut().isEmpty())
                continue;
            Acao atalho = a;
            atalho.tipo = Acao::Atalho;
            // Only the first key of a multi-key shortcut is kept.
            atalho.tecla = item->shortcut()[0];
            // The window's own shortcuts are never dropped as duplicates, but their keys are still
            // recorded.
            if (host != janela && teclas.contains(a.alvo + nomeDaTecla(atalho.tecla)))
                continue;
            teclas << a.alvo + nomeDaTecla(atalho.tecla);
            acoes << atalho;
        }
    }
    return acoes;
}

bool executa(QWidget *janela, const Acao &a, const LinhaDaGrade &linha, QString *porque)
{
    // Returns false, so each refusal is a single return; the reason is written only when the
    // caller passed somewhere to put it.
    auto recusa = [porque](const QString &p) {
        if (porque)
            *porque = p;
        return false;
    };
    // The window's own menu and its shortcuts belong to the window.
    QWidget *w = a.alvo == nomeDoControle(janela) ? janela : localiza(janela, a);
    if (!w)
        return recusa(QStringLiteral("o controle não está na janela"));
    // The window itself is exempt from the visibility and enabled check.
    if (w != janela && (!w->isVisible() || !w->isEnabled()))
        return recusa(QStringLiteral("o controle está invisível ou desabilitado"));
    switch (a.tipo) {
    case Acao::Clique:
    case Acao::Marca: return clica(w);
    case Acao::Digita: {
        // A combo is not clicked: it gets keyboard focus and one Down press.
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c, Qt::Key_Down);
        } else if (!(w->focusPolicy() & Qt::ClickFocus)) {
            clica(w); // an entry that takes no focus takes the click only
            return true;
        } else {
            // As digita() does, but an entry that does not take the focus is
            // noted, not a failure of the test: the action could not be done.
            QApplication::setActiveWindow(janela);
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            if (!w->hasFocus())
                return recusa(QStringLiteral("a entrada não recebe o foco com o clique"));
            digita(w, a.texto);
        }
        // Tab is pressed only while the entry is still shown in the visible window; typing that
        // closed or replaced the window skips it.
        if (w->isVisible() && w->window() == janela && janela->isVisible())
            pressiona(janela, Qt::Key_Tab);
        return true;
    }
    case Acao::Pesquisa:
        if (!(w->focusPolicy() & Qt::ClickFocus))
            return recusa(QStringLiteral("a entrada não recebe o foco"));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        if (janela->isVisible())
            pressiona(janela, Qt::Key_F3);
        return true;
    case Acao::ItemDeMenu: {
        // For the window's own menu the right click goes to fundo() again, as it did when the
        // actions were read.
        QMenu *menu = menuDe(w == janela ? fundo(janela) : w, linha, porque);
        if (!menu)
            return porque && !porque->isEmpty() ? false : recusa(QStringLiteral("o menu não abre"));
        for (QAction *item : menu->actions())
            if (idDe(item) == a.texto && item->isVisible() && item->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
                return true;
            }
        menu->hide();
        return recusa(QStringLiteral("o item não está habilitado no menu"));
    }
    case Acao::Atalho:
    case Acao::Tecla:
        // On a grid, the chosen row is clicked first so the key acts on that record; any other key
        // goes to pressiona with the window.
        if (auto *v = qobject_cast<QTableView *>(w)) {
            if (!clicaLinha(v, linha, porque))
                return false;
            QTest::keyClick(v, a.tecla.key(), a.tecla.keyboardModifiers());
        } else {
            pressiona(janela, a.tecla);
        }
        return true;
    case Acao::DuploClique: {
        auto *v = qobject_cast<QTableView *>(w);
        const int r = linha ? linha(v) : 0;
        if (!v || r < 0 || r >= v->model()->rowCount())
            return recusa(QStringLiteral("a grade não tem a linha do estado"));
        return clicaCelula(v, r, primeiraColuna(v), true);
    }
    }
    return false;
}

bool textoInterno(const QString &texto)
{
    // Case-sensitive, compiled once. The word boundaries stop SELECTION from matching SELECT, but
    // plain prose that has SELECT followed later by FROM still matches.
    static const QRegularExpression interno(
        QStringLiteral("ERROR:|\\bLINE \\d+:|CONTEXT:|DETAIL:|HINT:|SQLSTATE|PL/pgSQL|\\bSELECT\\b.*\\bFROM\\b|"
                       "\\bINSERT INTO\\b|\\bUPDATE\\b.*\\bSET\\b|\\bDELETE FROM\\b|syntax error|violates"));
    return interno.match(texto).hasMatch();
}

// --- Answering ----------------------------------------------------------------------

Atendente::Atendente(Janelas &janelas, QString arquivo) : m_arquivo(std::move(arquivo))
{
    // Popups are filtered out here; every other window that Janelas reports reaches atende.
    janelas.sempreQue([](QWidget *w) { return w->windowType() != Qt::Popup; }, [this](QWidget *w) { atende(w); });
}

void Atendente::atende(QWidget *w)
{
    // aoEsperar runs before any answer, while the window is still open.
    if (aoEsperar)
        aoEsperar(w);
    auto *dialogo = qobject_cast<QDialog *>(w);
    if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
        const QString texto = caixa->text() + QLatin1Char(' ') + caixa->informativeText();
        janelas << caixa->text();
        mostradas << caixa->text();
        if (textoInterno(texto))
            internas << texto;
        QAbstractButton *escolhido = nullptr;
        // Tries resposta, then OK, then Sim, comparing button texts with '&' removed; every button
        // is checked against one preference before the next is tried. With resposta "Não" and
        // buttons Sim and Não, Não is clicked.
        for (const QString &preferido : {resposta, QStringLiteral("OK"), QStringLiteral("Sim")})
            for (QAbstractButton *b : caixa->buttons())
                if (!escolhido && b->text().remove(QLatin1Char('&')) == preferido)
                    escolhido = b;
        if (!escolhido)
            escolhido = caixa->escapeButton() ? caixa->escapeButton() : caixa->buttons().value(0);
        if (escolhido)
            clica(escolhido);
    } else if (w->objectName() == QLatin1String("F_Erro")) {
        janelas << w->objectName();
        QString texto;
        for (QPlainTextEdit *e : w->findChildren<QPlainTextEdit *>())
            texto += e->toPlainText();
        mostradas << texto;
        if (textoInterno(texto))
            internas << texto;
        if (QWidget *ok = w->findChild<QWidget *>(QStringLiteral("SpeedButton1")))
            clica(ok);
    } else if (auto *arquivos = qobject_cast<QFileDialog *>(w)) {
        janelas << w->objectName();
        auto *nome = arquivos->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Types the file name and presses Return; if the dialog is still open, it selects the file
        // and accepts the dialog directly.
        if (nome && nome->isVisible() && digita(nome, m_arquivo))
            QTest::keyClick(nome, Qt::Key_Return);
        if (arquivos->isVisible()) {
            arquivos->selectFile(m_arquivo);
            static_cast<QDialog *>(arquivos)->accept();
        }
    } else if (w->findChild<QWidget *>(QStringLiteral("B_OK"))
               && w->findChild<QWidget *>(QStringLiteral("B_Cancela"))) {
        // A lookup: its first row.
        janelas << w->objectName();
        QTableView *grade = nullptr;
        // The first visible grid that has a model with rows; if there is none, or the cell click
        // fails, the lookup is cancelled.
        for (QTableView *v : w->findChildren<QTableView *>())
            if (v->isVisible() && v->model() && v->model()->rowCount() > 0 && !grade)
                grade = v;
        if (grade && clicaCelula(grade, 0, primeiraColuna(grade)))
            clica(w->findChild<QWidget *>(QStringLiteral("B_OK")));
        else
            clica(w->findChild<QWidget *>(QStringLiteral("B_Cancela")));
    } else if (QWidget *sair = w->findChild<QWidget *>(QStringLiteral("B_Sair")); sair && sair->window() == w) {
        janelas << w->objectName();
        // fecha works through this same Atendente and switches its resposta while it does.
        fecha(w, *this);
    } else {
        janelas << nomeDoControle(w);
        pressiona(w, Qt::Key_Escape);
    }
    // Whatever branch ran, a window still shown is forced closed (a dialog rejected, anything else
    // hidden), so no window is left waiting.
    if (w->isVisible()) {
        if (dialogo)
            dialogo->done(QDialog::Rejected);
        else
            w->hide();
    }
}

bool fecha(QWidget *janela, Atendente &atendente)
{
    // The previous resposta is saved and restored at the end, so a close does not change the
    // answers given during later actions.
    const QString antes = std::exchange(atendente.resposta, QStringLiteral("Sim"));
    // At most two attempts, the first answering Sim and the second Não, stopping as soon as the
    // window is hidden.
    for (int tentativa = 0; tentativa < 2 && janela->isVisible(); ++tentativa) {
        atendente.resposta = tentativa == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
        auto *sair = janela->findChild<QWidget *>(QStringLiteral("B_Sair"));
        if (sair && sair->window() == janela && sair->isVisible() && sair->isEnabled())
            clica(sair);
        else
            pressiona(janela, Qt::Key_Escape);
    }
    atendente.resposta = antes;
    if (!janela->isVisible())
        return true;
    // A window that survives both attempts is rejected or hidden, and the false return reports
    // that it had to be ended.
    if (auto *d = qobject_cast<QDialog *>(janela))
        d->done(QDialog::Rejected);
    else
        janela->hide();
    return false;
}

} // namespace pessoa
