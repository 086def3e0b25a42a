/*
 * Turns a stored attachment name into a file name this machine can hold, and decides whether its
 * type opens without asking. limpo keeps the last path part in composed form, sends each code
 * point through destinoDe (keep, drop, plain blank or underscore), trims the ends, guards device
 * names and, past 255 UTF-8 bytes, cuts the root at a grapheme boundary while keeping a short
 * extension. extensao and abreSemPerguntar both work from the name's last dot.
 */
#include "NomeAnexo.h"

#include <QChar>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace nome_anexo {

namespace {

// Counted in UTF-8 bytes, not characters: 100 characters of three bytes each (300 bytes) is
// already too long.
constexpr qsizetype kMaximoBytes = 255;
// A longer suffix is a part of the name, not an extension worth keeping.
constexpr qsizetype kMaximoExtensao = 16;

// Consulted only for ASCII code points that fall in no kept category.
constexpr QLatin1StringView kPontuacaoAceita{" .-_()[]{}+,;=&'!#@~"};

enum class Destino { Mantem, Remove, Espaco, Troca };

Destino destinoDe(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // direction marks, zero-width characters
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return Destino::Remove;
    // Only U+0020 stays as it is; other spaces such as the no-break space become a plain blank, so
    // trimming and the device check see one kind of blank.
    case QChar::Separator_Space: return c == U' ' ? Destino::Mantem : Destino::Espaco;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other: return Destino::Mantem;
    // Punctuation and symbols stay only if they are ASCII and in the accepted list: '(' stays,
    // while ':' or '€' becomes '_'.
    default: return c < 0x80 && kPontuacaoAceita.contains(QChar(c)) ? Destino::Mantem : Destino::Troca;
    }
}

// Names the Windows file system gives to devices, whatever follows them.
bool nomeDeDispositivo(const QString &nome)
{
    // Built once: the six fixed names, plus COM and LPT each followed by a digit 0 to 9 or by
    // superscript one, two or three, 32 names in all.
    static const QSet<QString> dispositivos = [] {
        QSet<QString> s{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                        QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        for (const QString &base : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            for (char c = '0'; c <= '9'; ++c)
                s.insert(base + QLatin1Char(c));
            for (const char16_t c : {u'\u00b9', u'\u00b2', u'\u00b3'})
                s.insert(base + QChar(c));
        }
        return s;
    }();
    // Only the part before the first dot counts, with trailing blanks dropped and case ignored:
    // "nul .txt" gives "NUL" and matches.
    QString raiz = nome.section(QLatin1Char('.'), 0, 0);
    while (raiz.endsWith(QLatin1Char(' ')))
        raiz.chop(1);
    return dispositivos.contains(raiz.toUpper());
}

void tiraPontasInvalidas(QString &nome)
{
    // Leading blanks go, and trailing dots and blanks go in any mix: " a. .." becomes "a".
    qsizetype inicio = 0;
    while (inicio < nome.size() && nome[inicio] == QLatin1Char(' '))
        ++inicio;
    nome.remove(0, inicio);
    while (!nome.isEmpty() && (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' '))))
        nome.chop(1);
}

// The longest start of `texto` that ends between two characters (never
// inside one made of several code points) and fits in `bytes` of UTF-8.
QString inicioQueCabe(const QString &texto, qsizetype bytes)
{
    // Walks the grapheme boundaries in order and keeps the last whose prefix still fits, stopping
    // at the first that does not, since longer prefixes only grow; the result is empty when even
    // the first grapheme is too big.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    qsizetype melhor = 0;
    for (qsizetype p = limites.toNextBoundary(); p > 0; p = limites.toNextBoundary()) {
        if (texto.left(p).toUtf8().size() > bytes)
            break;
        melhor = p;
    }
    return texto.left(melhor);
}

} // namespace

QString limpo(const QString &armazenado)
{
    // lastIndexOf gives -1 when a separator is absent, so mid(0) then keeps the whole name.
    const qsizetype corte
        = std::max(armazenado.lastIndexOf(QLatin1Char('/')), armazenado.lastIndexOf(QLatin1Char('\\')));
    // Composing first turns a letter plus a combining accent into one code point, so it is judged
    // and counted as one.
    const QString parte = armazenado.mid(corte + 1).normalized(QString::NormalizationForm_C);

    QString nome;
    nome.reserve(parte.size());
    // Works on code points rather than UTF-16 units, so a character outside the BMP is judged
    // once, not as two surrogates.
    for (const char32_t c : parte.toUcs4()) {
        switch (destinoDe(c)) {
        case Destino::Mantem: nome += QString::fromUcs4(&c, 1); break;
        case Destino::Remove: break;
        case Destino::Espaco: nome += QLatin1Char(' '); break;
        case Destino::Troca: nome += QLatin1Char('_'); break;
        }
    }
    tiraPontasInvalidas(nome);
    if (nome.isEmpty())
        return {};
    // The prefix stops the root from being a device name: "CON.txt" becomes "_CON.txt".
    if (nomeDeDispositivo(nome))
        nome.prepend(QLatin1Char('_'));

    // Example: a 300-byte root with ".pdf" keeps ".pdf" (4 bytes) and cuts the root to at most 251
    // bytes; a suffix of more than 16 characters after its dot, or a dot at the start, is not kept
    // apart and is cut with the rest.
    if (nome.toUtf8().size() > kMaximoBytes) {
        const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
        QString sufixo = ponto > 0 && nome.size() - ponto <= kMaximoExtensao + 1 ? nome.mid(ponto) : QString();
        QString raiz = inicioQueCabe(nome.left(nome.size() - sufixo.size()), kMaximoBytes - sufixo.toUtf8().size());
        // Trimmed again because the cut may leave a dot or blank at the end of the root, just
        // before the extension.
        tiraPontasInvalidas(raiz);
        nome = raiz + sufixo;
        tiraPontasInvalidas(nome);
    }
    return nome;
}

QString extensao(const QString &nome)
{
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is no extension, so ".profile" gives empty; "a.PDF" gives "pdf" and "a."
    // gives empty.
    return ponto > 0 ? nome.mid(ponto + 1).toLower() : QString();
}

bool abreSemPerguntar(const QString &nome)
{
    // Matched against the lower-cased extension, so "Report.PDF" opens without asking.
    static const QSet<QString> documentos{// PDF and images
                                          QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                          QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("bmp"),
                                          QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp"),
                                          // office documents (the macro-enabled formats, .docm, .xlsm, ..., ask)
                                          QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
                                          QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx"),
                                          QStringLiteral("odt"), QStringLiteral("ods"), QStringLiteral("odp"),
                                          QStringLiteral("rtf"),
                                          // text
                                          QStringLiteral("txt"), QStringLiteral("csv")};
    return documentos.contains(extensao(nome));
}

} // namespace nome_anexo
