// The attachment tab on a small request screen: adding (with the request
// saved first), describing, flagging, opening into the user's own folder,
// removing, and the files and names it refuses.

#include "AnexosFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

#include <QCryptographicHash>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TstAnexos : public QObject {
    Q_OBJECT

    AnexosFixture f;
    QTemporaryDir tmp;      // TMPDIR of the test: the private folder goes here
    QTemporaryDir arquivos; // files the user "picks"
    std::unique_ptr<SolicitacaoQuery> q;
    std::unique_ptr<TelaAnexos> tela;
    QStringList escolhas; // paths the file dialog returns, in order
    int dialogos = 0;
    QList<QUrl> abertos;

    AnexosSolicitacao &a() { return *tela->anexos; }

    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString path = arquivos.filePath(nome);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(conteudo) != conteudo.size())
            qFatal("cannot write the test file");
        return path;
    }

    QString pasta() const { return tmp.filePath(QStringLiteral("solicitacao-anexos-%1").arg(geteuid())); }

    QString valor(const QString &sql) { return f.t->scalar(sql).toString(); }

    // The screen on request 2026/number, the list loaded.
    void abreTela(int numero)
    {
        q->abre(2026, numero);
        tela->MainTable = q.get();
        a().abreAnexos();
    }

    QModelIndex celula(int row, const char *field)
    {
        ui::DBGrid *grid = a().cxGrid5;
        return grid->model()->index(row, grid->columnOfField(QString::fromLatin1(field)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp.isValid() && arquivos.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }

    void init()
    {
        f.setUp();
        q = std::make_unique<SolicitacaoQuery>();
        tela = std::make_unique<TelaAnexos>();
        escolhas.clear();
        dialogos = 0;
        abertos.clear();
        a().escolheArquivo = [this] {
            ++dialogos;
            return escolhas.isEmpty() ? QString() : escolhas.takeFirst();
        };
        a().abreNoSistema = [this](const QUrl &url) {
            abertos << url;
            return true;
        };
    }

    void cleanup()
    {
        tela.reset();
        q.reset();
        f.tearDown();
        QDir(pasta()).removeRecursively();
        QFile::remove(pasta());
    }

    // A new request is saved (with its checks) before the file is stored
    // under its year and number; the whole file goes in, and its row
    // is left ready for its description.
    void adicionaANovaSolicitacao()
    {
        q->abre(2026, 0);
        tela->MainTable = q.get();
        q->insert();
        QByteArray conteudo(70000, Qt::Uninitialized);
        for (int i = 0; i < conteudo.size(); ++i)
            conteudo[i] = char(i * 7 % 256);
        escolhas << arquivo(QStringLiteral("orçamento.pdf"), conteudo);

        a().B_AdicionaAnexo->click();

        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(valor("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE ano_solicitacao = 2026"
                       " AND numero_solicitacao = 7001"),
                 QStringLiteral("1"));
        QCOMPARE(q->state(), db::State::Edit);
        QCOMPARE(valor("SELECT nome_arquivo || '|' || enviar_fornecedor || '|' || usuario || '|' ||"
                       " (data = current_date) || '|' || coalesce(observacao, '-')"
                       " FROM velta_mat.solicitacao_compra_anexos WHERE numero_solicitacao = 7001"),
                 QStringLiteral("orçamento.pdf|1|ANA|true|-"));
        QCOMPARE(valor("SELECT encode(anexo, 'hex') FROM velta_mat.solicitacao_compra_anexos"
                       " WHERE numero_solicitacao = 7001"),
                 QString::fromLatin1(conteudo.toHex()));
        QCOMPARE(a().Q_Anexos.recordCount(), 1);
        QCOMPARE(a().Q_Anexos.state(), db::State::Edit);
    }

    // A file of several slices goes in whole and in order, an empty file as
    // empty content; a row that cannot be written leaves neither the row
    // nor the slices sent before it on the server.
    void conteudoEmFatias()
    {
        f.solicitacao(7300);
        abreTela(7300);
        QByteArray grande(9 * 1024 * 1024 + 17, Qt::Uninitialized);
        for (qsizetype i = 0; i < grande.size(); ++i)
            grande[i] = char((i * 31 + i / 4099) % 256);
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(grande, QCryptographicHash::Md5).toHex());
        auto sobras = [this] { return valor("SELECT count(*) FROM pg_largeobject_metadata"); };

        f.t->exec("CREATE FUNCTION public.recusa_anexo() RETURNS trigger LANGUAGE plpgsql"
                  " AS $$BEGIN RAISE EXCEPTION 'anexo recusado'; END$$");
        f.t->exec("CREATE TRIGGER recusa BEFORE INSERT ON velta_mat.solicitacao_compra_anexos"
                  " FOR EACH ROW EXECUTE FUNCTION public.recusa_anexo()");
        escolhas << arquivo(QStringLiteral("grande.bin"), grande);
        a().B_AdicionaAnexo->click();
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7300")), 0);
        QCOMPARE(sobras(), QStringLiteral("0"));
        f.t->exec("DROP TRIGGER recusa ON velta_mat.solicitacao_compra_anexos");
        f.errors.clear();

        escolhas << arquivo(QStringLiteral("grande.bin"), grande) << arquivo(QStringLiteral("vazio.txt"), {});
        a().B_AdicionaAnexo->click();
        a().postaPendente();
        a().B_AdicionaAnexo->click();
        a().postaPendente();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(valor("SELECT string_agg(nome_arquivo || ':' || octet_length(anexo) || ':' || md5(anexo), ','"
                       " ORDER BY nome_arquivo) FROM velta_mat.solicitacao_compra_anexos"
                       " WHERE numero_solicitacao = 7300"),
                 QStringLiteral("grande.bin:%1:%2,vazio.txt:0:%3")
                     .arg(grande.size())
                     .arg(md5, QString::fromLatin1(QCryptographicHash::hash({}, QCryptographicHash::Md5).toHex())));
        QCOMPARE(sobras(), QStringLiteral("0"));
    }

    // The name stored with a file is the name its copy gets when opened,
    // here or on another system: the same cleaning applies when it is added.
    void adicionaNomeLimpo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("armazenado");
        QTest::newRow("fluxo") << "a:b.txt"
                               << "a_b.txt";
        QTest::newRow("dispositivo") << "nul.txt"
                                     << "_nul.txt";
        QTest::newRow("direcao") << QStringLiteral("x\u202Etxt.exe") << "xtxt.exe";
        QTest::newRow("pontos no fim") << "r..."
                                       << "r";
        QTest::newRow("nada de nome") << "..."
                                      << "anexo";
    }

    void adicionaNomeLimpo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, armazenado);
        f.solicitacao(7050);
        abreTela(7050);
        escolhas << arquivo(nome, "X");

        a().B_AdicionaAnexo->click();

        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(valor("SELECT nome_arquivo FROM velta_mat.solicitacao_compra_anexos WHERE numero_solicitacao = 7050"),
                 armazenado);
    }

    // With attachments already there the row put into editing is the file
    // just added; a description typed there and a flag clicked are written
    // at once, without the request's save.
    void descreveEMarca()
    {
        f.solicitacao(7100);
        f.anexo(7100, QStringLiteral("a.txt"), "A");
        abreTela(7100);
        escolhas << arquivo(QStringLiteral("b.txt"), "B");

        a().B_AdicionaAnexo->click();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(a().Q_Anexos.recordCount(), 2);
        QCOMPARE(a().Q_Anexos.state(), db::State::Edit);
        const QString primeiro = a().Q_Anexos.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();
        QCOMPARE(primeiro, QStringLiteral("b.txt"));
        const int novo = a().Q_Anexos.recNo();

        QVERIFY(a().cxGrid5->model()->setData(celula(novo, "OBSERVACAO"), QStringLiteral("Cotação"), Qt::EditRole));
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7100 AND observacao IS NOT NULL")),
                 0);         // not posted yet
        a().postaPendente(); // the screen is closing
        QCOMPARE(
            valor("SELECT observacao FROM velta_mat.solicitacao_compra_anexos WHERE nome_arquivo = '" + primeiro + "'"),
            QStringLiteral("Cotação"));

        // The flag of the other row: a click is written at once.
        QVERIFY(
            a().cxGrid5->model()->setData(celula(1 - novo, "ENVIAR_FORNECEDOR"), Qt::Unchecked, Qt::CheckStateRole));
        const QString segundo = primeiro == QLatin1String("a.txt") ? QStringLiteral("b.txt") : QStringLiteral("a.txt");
        QCOMPARE(valor("SELECT enviar_fornecedor FROM velta_mat.solicitacao_compra_anexos WHERE nome_arquivo = '"
                       + segundo + "'"),
                 QStringLiteral("0"));
        QCOMPARE(a().Q_Anexos.state(), db::State::Browse);
        QVERIFY(!a().Q_Anexos.updatesPending());
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    }

    // A row removed by another user meanwhile: the change is reported and
    // the list keeps nothing waiting to be written.
    void alteradoPorOutro_data()
    {
        QTest::addColumn<QString>("outro");
        QTest::newRow("excluído") << QStringLiteral("DELETE FROM velta_mat.solicitacao_compra_anexos");
        QTest::newRow("descrição mudada")
            << QStringLiteral("UPDATE velta_mat.solicitacao_compra_anexos SET observacao = 'do outro'");
    }
    void alteradoPorOutro()
    {
        QFETCH(QString, outro);
        f.solicitacao(7150);
        const int id = f.anexo(7150, QStringLiteral("z.txt"), "Z");
        abreTela(7150);
        f.t->exec(outro + QStringLiteral(" WHERE id_solicitacao_compra_anexos = %1").arg(id));

        QVERIFY(!a().cxGrid5->model()->setData(celula(0, "ENVIAR_FORNECEDOR"), Qt::Unchecked, Qt::CheckStateRole));

        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("alterado ou excluído por outro usuário")),
                 qPrintable(f.errors[0]));
        QVERIFY(!a().Q_Anexos.updatesPending());
        QCOMPARE(a().Q_Anexos.state(), db::State::Browse);
        QCOMPARE(a().Q_Anexos.fieldByName(QStringLiteral("ENVIAR_FORNECEDOR")).asInteger(), 1);
        QCOMPARE(f.t->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra_anexos"
                                            " WHERE id_solicitacao_compra_anexos = %1 AND enviar_fornecedor = 0")
                                 .arg(id))
                     .toInt(),
                 0);
    }

    // A failing save of the request asks for no file.
    void gravacaoRecusada()
    {
        q->validacao = [](db::Query &) { throw db::Error(QStringLiteral("Quantidade inválida")); };
        q->abre(2026, 0);
        tela->MainTable = q.get();
        q->insert();
        escolhas << arquivo(QStringLiteral("c.txt"), "C");

        a().B_AdicionaAnexo->click();

        QCOMPARE(f.errors, QStringList{QStringLiteral("Quantidade inválida")});
        QCOMPARE(dialogos, 0);
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7001")), 0);
        QCOMPARE(valor("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 7001"),
                 QStringLiteral("0"));
        QCOMPARE(q->state(), db::State::Insert); // back for the user to correct
    }

    // Cancelling the dialog still saves the request and reloads the list;
    // an empty list stays empty, and no blank row can be started in it.
    void dialogoCancelado()
    {
        q->abre(2026, 0);
        tela->MainTable = q.get();
        q->insert();
        const int antes = f.contaAnexos();

        a().B_AdicionaAnexo->click();

        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(dialogos, 1);
        QCOMPARE(valor("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 7001"),
                 QStringLiteral("1"));
        QVERIFY(a().Q_Anexos.isActive());
        QCOMPARE(a().Q_Anexos.recordCount(), 0);
        QCOMPARE(a().Q_Anexos.state(), db::State::Browse);
        QVERIFY_THROWS_EXCEPTION(Abort, a().Q_Anexos.edit());
        QCOMPARE(a().Q_Anexos.recordCount(), 0);
        a().postaPendente();
        QCOMPARE(f.contaAnexos(), antes);
    }

    // A folder is refused as what it is, before it is opened, and changes
    // nothing: no row, no number taken from the sequence.
    void arquivoIlegivel()
    {
        QString recusa;
        f.solicitacao(7200);
        abreTela(7200);
        const QString sequencia = valor("SELECT last_value FROM velta_mat.sq_solicitacao_compra_anexos");
        QDir(arquivos.path()).mkdir(QStringLiteral("pasta.pdf"));
        escolhas << arquivos.filePath(QStringLiteral("pasta.pdf"));

        {
            ui::MessageBoxScript script;
            script.answer(ui::MsgAnswer::Ok);
            a().B_AdicionaAnexo->click();
            QCOMPARE(script.shown().size(), 1);
            recusa = script.shown().first().text;
        }

        QCOMPARE(f.errors, QStringList());
        QCOMPARE(recusa,
                 QStringLiteral("\"%1\" não pode ser anexado: é uma pasta, não um arquivo comum. Somente "
                                "arquivos comuns podem ser anexados.")
                     .arg(arquivos.filePath(QStringLiteral("pasta.pdf"))));
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7200")), 0);
        QCOMPARE(valor("SELECT last_value FROM velta_mat.sq_solicitacao_compra_anexos"), sequencia);
        QVERIFY(a().Q_Anexos.isActive());

        // A file that is not there (or a blank name) is ignored silently.
        f.errors.clear();
        escolhas << arquivos.filePath(QStringLiteral("sumiu.pdf"));
        a().B_AdicionaAnexo->click();
        escolhas << QStringLiteral("   ");
        a().B_AdicionaAnexo->click();
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7200")), 0);
    }

    // A file that holds more than its size says (a file of /proc says 0) is
    // refused as changed while read: no row, no content left behind.
    void arquivoMaiorQueSeuTamanho()
    {
        f.solicitacao(7210);
        abreTela(7210);
        const QString conteudos = valor("SELECT count(*) FROM pg_largeobject_metadata");
        escolhas << QStringLiteral("/proc/self/status");
        QString recusa;
        {
            ui::MessageBoxScript script;
            script.answer(ui::MsgAnswer::Ok);
            a().B_AdicionaAnexo->click();
            QCOMPARE(script.shown().size(), 1);
            recusa = script.shown().first().text;
        }
        QCOMPARE(f.errors, QStringList());
        QVERIFY2(recusa.startsWith(QStringLiteral("O arquivo \"/proc/self/status\" mudou enquanto era lido")),
                 qPrintable(recusa));
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7210")), 0);
        QCOMPARE(valor("SELECT count(*) FROM pg_largeobject_metadata"), conteudos);
    }

    // The copy lands in the user's own folder under the stored name made
    // into a plain file name: its last part, without control characters or
    // direction marks, with "_" for characters a file system refuses, no
    // trailing dots or blanks, no device name, at most 255 bytes with its
    // extension kept. Names that name no file are refused. A type that is
    // not a known document is opened only after a question (answered Yes).
    void abre_data()
    {
        QTest::addColumn<QString>("armazenado");
        QTest::addColumn<QString>("esperado"); // empty: refused
        QTest::addColumn<bool>("pergunta");
        const QString longo = QString(250, QLatin1Char('a'));
        QString acentuado; // letters with a mark of their own: two code points, four bytes each
        for (int i = 0; i < 100; ++i)
            acentuado += QStringLiteral("\u0436\u0301");
        QString cortado;
        for (int i = 0; i < 62; ++i)
            cortado += QStringLiteral("\u0436\u0301");
        const QString cedilhas = QString(200, QChar(u'ç'));
        QTest::newRow("simples") << "nota fiscal.pdf"
                                 << "nota fiscal.pdf" << false;
        QTest::newRow("acentos") << QStringLiteral("orçamento (2ª versão).xlsx")
                                 << QStringLiteral("orçamento (2ª versão).xlsx") << false;
        QTest::newRow("decomposto") << QStringLiteral("relato\u0301rio.pdf") << QStringLiteral("relat\u00f3rio.pdf")
                                    << false;
        QTest::newRow("maiusculas") << "FOTO.JPG"
                                    << "FOTO.JPG" << false;
        QTest::newRow("subindo") << "../../x"
                                 << "x" << true;
        QTest::newRow("windows") << "C:\\a\\b.txt"
                                 << "b.txt" << false;
        QTest::newRow("absoluto") << "/etc/passwd"
                                  << "passwd" << true;
        QTest::newRow("misto") << "a\\..\\c/d.doc"
                               << "d.doc" << false;
        QTest::newRow("unidade") << "C:x"
                                 << "C_x" << true;
        QTest::newRow("fluxo") << "a:b.txt"
                               << "a_b.txt" << false;
        QTest::newRow("dispositivo") << "CON"
                                     << "_CON" << true;
        QTest::newRow("dispositivo com extensao") << "nul.txt"
                                                  << "_nul.txt" << false;
        QTest::newRow("porta") << "Com1 .pdf"
                               << "_Com1 .pdf" << false;
        QTest::newRow("nao e dispositivo") << "console.txt"
                                           << "console.txt" << false;
        QTest::newRow("pontos e brancos no fim") << "  laudo.pdf. . ."
                                                 << "laudo.pdf" << false;
        QTest::newRow("controles") << QStringLiteral("nota\u0001\tfiscal\n.pdf\u007f") << "notafiscal.pdf" << false;
        QTest::newRow("direcao") << QStringLiteral("fatura\u202Efdp.desktop") << "faturafdp.desktop" << true;
        QTest::newRow("isolamento e largura zero") << QStringLiteral("a\u2066b\u200Bc\u2069.txt") << "abc.txt" << false;
        QTest::newRow("recusados") << "r?e*l<a>t|o\"s.txt"
                                   << "r_e_l_a_t_o_s.txt" << false;
        QTest::newRow("espaco rigido") << QStringLiteral("a\u00a0b.txt") << "a b.txt" << false;
        QTest::newRow("255 bytes") << longo + ".tiff" << longo + ".tiff" << false;
        QTest::newRow("longo em dois bytes") << cedilhas + ".pdf" << QString(125, QChar(u'ç')) + ".pdf" << false;
        QTest::newRow("longo com marcas") << acentuado + ".pdf" << cortado + ".pdf" << false;
        QTest::newRow("ponto-ponto") << ".."
                                     << "" << false;
        QTest::newRow("termina-em-pasta") << "docs/"
                                          << "" << false;
        QTest::newRow("pasta-ponto") << "a\\."
                                     << "" << false;
        QTest::newRow("so marcas") << QStringLiteral("\u202E\u200F ") << "" << false;
    }

    void abre()
    {
        QFETCH(QString, armazenado);
        QFETCH(QString, esperado);
        QFETCH(bool, pergunta);
        f.solicitacao(7300);
        const QByteArray conteudo("conteúdo\0binário\xff", 19);
        f.anexo(7300, armazenado, conteudo);
        abreTela(7300);

        ui::MessageBoxScript script;
        script.answer(ui::MsgAnswer::Yes);
        a().B_VisualizaAnexo->click();

        if (esperado.isEmpty()) {
            QCOMPARE(f.errors.size(), 1);
            QVERIFY2(f.errors[0].contains(QStringLiteral("nome de arquivo válido")), qPrintable(f.errors[0]));
            QCOMPARE(abertos.size(), 0);
            return;
        }
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(script.shown().size(), pergunta ? 1 : 0);
        const QString caminho = QDir(pasta()).filePath(esperado);
        QCOMPARE(abertos, QList<QUrl>{QUrl::fromLocalFile(caminho)});
        QVERIFY(QFile::encodeName(esperado).size() <= 255);
        QFile copia(caminho);
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), conteudo);
        QCOMPARE(copia.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        struct stat st { };
        QCOMPARE(::lstat(QFile::encodeName(pasta()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(pasta()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{esperado});
    }

    // A type that is not a known document (here a desktop entry whose name
    // showed as a PDF through a direction mark) is opened only when the user
    // says Yes to a question that shows its real type; No, the default,
    // writes nothing and opens nothing.
    void abreTipoDesconhecido_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("sim") << int(ui::MsgAnswer::Yes);
        QTest::newRow("nao") << int(ui::MsgAnswer::No);
        QTest::newRow("padrao") << -1;
    }

    void abreTipoDesconhecido()
    {
        QFETCH(int, resposta);
        f.solicitacao(7330);
        f.anexo(7330, QStringLiteral("fatura\u202Efdp.desktop"), "[Desktop Entry]\nExec=sh -c true\n");
        abreTela(7330);

        ui::MessageBoxScript script;
        if (resposta >= 0)
            script.answer(ui::MsgAnswer(resposta));
        a().B_VisualizaAnexo->click();

        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(script.shown().size(), 1);
        const QString texto = script.shown()[0].text;
        QVERIFY2(texto.contains(QStringLiteral("\"faturafdp.desktop\""))
                     && texto.contains(QStringLiteral("\".desktop\"")),
                 qPrintable(texto));
        QCOMPARE(script.shown()[0].type, ui::MsgType::Warning);
        QCOMPARE(script.shown()[0].buttons, ui::MsgButtons::YesNo);
        const bool abriu = resposta == int(ui::MsgAnswer::Yes);
        QCOMPARE(abertos.size(), abriu ? 1 : 0);
        QCOMPARE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("faturafdp.desktop"))), abriu);
    }

    // Two files of the same name share the copy's path: the second replaces
    // the first.
    void abreMesmoNome()
    {
        f.solicitacao(7310);
        f.anexo(7310, QStringLiteral("foto.jpg"), "primeira versão, mais longa");
        f.anexo(7310, QStringLiteral("foto.jpg"), "segunda");
        abreTela(7310);
        a().Q_Anexos.first();
        a().B_VisualizaAnexo->click();
        a().Q_Anexos.next();
        a().B_VisualizaAnexo->click();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(abertos.size(), 2);
        QCOMPARE(abertos[0], abertos[1]);
        const QString segundo = a().Q_Anexos.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).asString();
        QFile copia(QDir(pasta()).filePath(QStringLiteral("foto.jpg")));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(copia.readAll()),
                 valor("SELECT convert_from(anexo, 'UTF8') FROM velta_mat.solicitacao_compra_anexos"
                       " WHERE id_solicitacao_compra_anexos = "
                       + segundo));
    }

    // Removed by another user while listed here: a message, no file left
    // behind, nothing opened.
    void abreRemovido()
    {
        f.solicitacao(7320);
        f.anexo(7320, QStringLiteral("laudo.pdf"), "conteúdo");
        abreTela(7320);
        f.t->exec(QStringLiteral("DELETE FROM velta_mat.solicitacao_compra_anexos WHERE numero_solicitacao = 7320"));
        a().B_VisualizaAnexo->click();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("não está mais anexado")), qPrintable(f.errors[0]));
        QCOMPARE(abertos.size(), 0);
        QVERIFY(!QFile::exists(QDir(pasta()).filePath(QStringLiteral("laudo.pdf"))));
    }

    // The folder is refused when it is a link or belongs to someone else;
    // nothing is written through it. With no row there is no name to open.
    void pastaRecusada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("link") << "link";
        QTest::newRow("de outro usuario") << "alheia";
        QTest::newRow("lista vazia") << "vazia";
    }

    void pastaRecusada()
    {
        QFETCH(QString, caso);
        QTemporaryDir alvo;
        f.solicitacao(7400);
        if (caso != QLatin1String("vazia"))
            f.anexo(7400, QStringLiteral("r.txt"), "R");
        if (caso == QLatin1String("link")) {
            QVERIFY(QFile::link(alvo.path(), pasta()));
        } else if (caso == QLatin1String("alheia")) {
            if (geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QVERIFY(QDir().mkdir(pasta()));
            QCOMPARE(::chown(QFile::encodeName(pasta()).constData(), 65534, 65534), 0);
        }
        abreTela(7400);

        a().B_VisualizaAnexo->click();

        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(abertos.size(), 0);
        QCOMPARE(QDir(alvo.path()).entryList(QDir::Files), QStringList());
        if (caso != QLatin1String("vazia"))
            QVERIFY2(f.errors[0].contains(QStringLiteral("não é uma pasta do usuário")), qPrintable(f.errors[0]));
    }

    // Removing asks first; only Yes deletes, at once. With no row nothing
    // is asked.
    void exclui_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("restantes");
        QTest::newRow("sim") << int(ui::MsgAnswer::Yes) << 1;
        QTest::newRow("nao") << int(ui::MsgAnswer::No) << 2;
    }

    void exclui()
    {
        QFETCH(int, resposta);
        QFETCH(int, restantes);
        f.solicitacao(7500);
        f.anexo(7500, QStringLiteral("1.txt"), "1");
        f.anexo(7500, QStringLiteral("2.txt"), "2");
        abreTela(7500);
        a().Q_Anexos.last();
        const QString alvo = a().Q_Anexos.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();

        ui::MessageBoxScript script;
        script.answer(ui::MsgAnswer(resposta));
        a().B_ExcluiAnexo->click();

        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, QStringLiteral("Deseja excluir o arquivo?"));
        QCOMPARE(script.shown()[0].type, ui::MsgType::Confirmation);
        QCOMPARE(script.shown()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7500")), restantes);
        QCOMPARE(a().Q_Anexos.recordCount(), restantes);
        if (restantes == 1)
            QCOMPARE(f.contaAnexos(QStringLiteral("nome_arquivo = '") + alvo + QLatin1Char('\'')), 0);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    }

    void excluiListaVazia()
    {
        f.solicitacao(7510);
        abreTela(7510);
        ui::MessageBoxScript script;
        script.answer(ui::MsgAnswer::Yes);
        a().B_ExcluiAnexo->click();
        QCOMPARE(script.shown().size(), 0);
        QCOMPARE(f.errors, QStringList());
    }

    // The screen's second menu drives the tab: "&Modifica" hidden, the
    // extra item opens, "&Exclui" asks; Tab walks the cells.
    void menuETeclas()
    {
        f.solicitacao(7600);
        f.anexo(7600, QStringLiteral("m.txt"), "M");
        abreTela(7600);
        QVERIFY(!tela->Modifica1->isVisible());
        QVERIFY(tela->PopupMenu2->actions().contains(a().VisualizaAnexo1));
        QCOMPARE(a().VisualizaAnexo1->text(), QStringLiteral("Visualiza Anexo"));

        a().VisualizaAnexo1->trigger();
        QCOMPARE(abertos.size(), 1);

        ui::MessageBoxScript script;
        script.answer(ui::MsgAnswer::No);
        tela->Exclui1->trigger();
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7600")), 1);

        escolhas << arquivo(QStringLiteral("n.txt"), "N");
        tela->Adiciona1->trigger();
        QCOMPARE(f.contaAnexos(QStringLiteral("numero_solicitacao = 7600")), 2);
        a().postaPendente();

        tela->show();
        QTableView *view = a().cxGrid5->view();
        view->setFocus();
        view->setCurrentIndex(celula(0, "OBSERVACAO"));
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->currentIndex().column(), celula(0, "NOME_ARQUIVO").column());
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    }
};

QTEST_MAIN(TstAnexos)
#include "tst_anexos.moc"
