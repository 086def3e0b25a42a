// The Spanish and English catalogs: every text translated, keeping its
// accelerator and its placeholders; the fixed texts of the base forms and
// message boxes exactly as the module must show them, through the catalogs
// embedded in the module.

#include "platform/ui/LanguageDispatcher.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Decodes a UTF-8 literal, so the accented texts in the rows compare as the same QString that the
// catalogs yield.
QString u(const char *text) { return QString::fromUtf8(text); }

// One message of a .ts catalog: its context name, source text and translation, and whether the
// translation counts as finished.
struct Entrada {
    QString contexto, origem, traducao;
    bool pronta = true;
};

// Reads the catalog in one pass. Each name element sets the context used by every source after it,
// and an entry is appended only when its translation element is reached. A file that cannot be
// opened yields an empty list, which completos reports as a failure.
QList<Entrada> leCatalogo(const QString &arquivo)
{
    QList<Entrada> lidas;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return lidas;
    QXmlStreamReader xml(&f);
    QString contexto;
    Entrada atual;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            contexto = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            atual = {contexto, xml.readElementText(), {}, true};
        else if (xml.name() == QLatin1String("translation")) {
            // A translation carrying any type attribute, such as Qt's "unfinished", is treated as
            // not ready; only a translation without the attribute counts.
            const QString tipo = xml.attributes().value(QLatin1String("type")).toString();
            atual.pronta = tipo.isEmpty();
            // readElementText consumes the element up to its closing tag, so reading resumes after
            // this translation.
            atual.traducao = xml.readElementText();
            lidas << atual;
        }
    }
    return lidas;
}

// Accelerators ('&' not doubled) and placeholders (%1 .. %9).
int aceleradores(const QString &s)
{
    // Counts only single '&' characters, since the lookbehind and lookahead reject both halves of
    // "&&", which Qt shows as a literal ampersand; for example "Salva && E&xit" counts 1, for the
    // '&' before 'x'.
    static const QRegularExpression re(QStringLiteral("(?<!&)&(?!&)"));
    return int(s.count(re));
}

// Returns the placeholders as a sorted set, so "%2 de %1 (%1)" gives ["%1", "%2"]: a translation
// may reorder or repeat placeholders but may not add or drop one. Only one digit is read after
// '%', so "%10" counts as "%1".
QStringList marcadores(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("%\\d"));
    QStringList m;
    for (auto it = re.globalMatch(s); it.hasNext();)
        m << it.next().captured();
    m.sort();
    m.removeDuplicates();
    return m;
}

} // namespace

class TstCatalogos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void completos_data();
    void completos();
    void textosFixos_data();
    void textosFixos();
};

void TstCatalogos::completos_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("espanhol") << QStringLiteral(CATALOGOS "/solicitacaocompra_es.ts");
    QTest::newRow("inglês") << QStringLiteral(CATALOGOS "/solicitacaocompra_en.ts");
    QTest::newRow("espanhol do host") << QStringLiteral(CATALOGOS "/erp-host_es.ts");
    QTest::newRow("inglês do host") << QStringLiteral(CATALOGOS "/erp-host_en.ts");
}

void TstCatalogos::completos()
{
    QFETCH(QString, arquivo);
    const QList<Entrada> entradas = leCatalogo(arquivo);
    // An empty list covers both an unreadable file and a catalog with no messages, and both fail
    // with the file's path.
    QVERIFY2(!entradas.isEmpty(), qPrintable(arquivo));
    QStringList faltas;
    for (const Entrada &e : entradas) {
        const QString onde = e.contexto + QStringLiteral(" \"") + e.origem + QLatin1Char('"');
        // The checks run in this order and each entry gets at most one complaint, so a missing
        // translation hides any accelerator or placeholder mismatch in the same entry.
        if (!e.pronta || e.traducao.isEmpty())
            faltas << QStringLiteral("sem tradução: ") + onde;
        else if (aceleradores(e.traducao) != aceleradores(e.origem))
            faltas << QStringLiteral("acelerador perdido: ") + onde + QStringLiteral(" -> ") + e.traducao;
        else if (marcadores(e.traducao) != marcadores(e.origem))
            faltas << QStringLiteral("marcadores diferentes: ") + onde + QStringLiteral(" -> ") + e.traducao;
    }
    // Every problem is gathered before the single check, so one run lists every faulty entry at
    // once.
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
}

void TstCatalogos::textosFixos_data()
{
    QTest::addColumn<QString>("contexto");
    QTest::addColumn<QString>("portugues");
    QTest::addColumn<QString>("espanhol");
    QTest::addColumn<QString>("ingles");
    // Each row gives the row name, the catalog context, and the Portuguese source with its
    // expected Spanish and English texts.
    auto linha = [](const char *nome, const char *ctx, const char *pt, const char *es, const char *en) {
        QTest::newRow(nome) << u(ctx) << u(pt) << u(es) << u(en);
    };
    // The list base form; an empty Spanish or English cell keeps Portuguese.
    linha("lista novo", "TF_EntryGrid5", "&Novo", "&Nuevo", "&New");
    linha("lista altera", "TF_EntryGrid5", "&Altera", "&Edita", "&Edit");
    linha("lista exclui", "TF_EntryGrid5", "&Exclui", "&Borra", "&Delete");
    linha("lista localiza", "TF_EntryGrid5", "&Localiza", "En&contra", "&Find");
    linha("lista filtro", "TF_EntryGrid5", "&Filtro", "&Filtro", "&Filter");
    linha("lista imprime", "TF_EntryGrid5", "&Imprime", "&Imprime", "&Print");
    linha("lista sair", "TF_EntryGrid5", "&Sair", "&Salir", "E&xit");
    linha("título da listagem", "TF_EntryGrid5", "Listagem ", "Listado", "Report");
    linha("legenda da lista", "TF_EntryGrid5", "EntryGrid5", "EntryGrid5", "EntryGrid5");
    linha("sim", "MessageBox", "&Sim", "&Si", "&Yes");
    linha("não", "MessageBox", "&Não", "&No", "&No");
    linha("cancela", "MessageBox", "Cancela", "Cancela", "Cancel");
    linha("confirmação", "MessageBox", "Confirmação", "Confirmação", "Confirm");
    linha("advertência", "MessageBox", "Advertência", "Advertência", "Warning");
    linha("erro", "MessageBox", "Erro", "Error", "Error");
    linha("informação", "MessageBox", "Informação", "Informacíon", "Information");
    // The detail base forms.
    linha("detalhe novo", "framework::DetailGridBase", "&Novo", "&Nuevo", "&New");
    linha("detalhe sair", "framework::DetailGridBase", "&Sair", "&Salir", "E&xit");
    linha("detalhe adiciona", "framework::DetailGridBase", "&Adiciona", "&Añade", "&Adds");
    linha("detalhe exclui", "framework::DetailGridBase", "&Exclui", "&Borra", "&Delete");
    linha("pergunta de exclusão", "TF_DetailGrid5", "Deseja excluir registro?", "Desea borrar el registro?",
          "Do you delete record?");
    linha("pergunta de gravação", "TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?",
          "Desea gravar el registro?", "Do you save record?");
    // Words the database gives to the batch list.
    linha("origem lote", "TF_SolicitacaoCompraLote", "Lote", "Lote", "Batch");
    linha("tipo estoque", "TF_SolicitacaoCompraLote", "Estoque", "Stock", "Stock");
}

void TstCatalogos::textosFixos()
{
    QFETCH(QString, contexto);
    QFETCH(QString, portugues);
    QFETCH(QString, espanhol);
    QFETCH(QString, ingles);
    // The dispatcher is used only for catalogPath; each catalog is loaded into a local QTranslator
    // and queried directly, without being installed in the application.
    const ui::LanguageDispatcher idiomas(QStringLiteral("solicitacaocompra"));
    const QByteArray ctx = contexto.toUtf8(), origem = portugues.toUtf8();
    // Spanish and then English are checked, each with a fresh translator, so one catalog's entries
    // never answer for the other.
    for (const auto &[idioma, esperado] : {std::pair{int(ui::LanguageDispatcher::Spanish), espanhol},
                                           std::pair{int(ui::LanguageDispatcher::English), ingles}}) {
        QTranslator catalogo;
        QVERIFY2(catalogo.load(idiomas.catalogPath(idioma)), qPrintable(idiomas.catalogPath(idioma)));
        // The context and the Portuguese text form the lookup key. An empty answer means the
        // catalog has no such message, and the Portuguese text then stands, as the module would
        // show it.
        QString traduzido = catalogo.translate(ctx.constData(), origem.constData());
        if (traduzido.isEmpty())
            traduzido = portugues;
        QCOMPARE(traduzido, esperado);
    }
}

QTEST_MAIN(TstCatalogos)
#include "tst_catalogos.moc"
