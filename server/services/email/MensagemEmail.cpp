/*
 * Turns the desktop's JSON and attachment packet into a checked MensagemEmail, and turns texts and
 * addresses into header lines. Reading comes first: ler takes each JSON field through texto,
 * splits the address lists with EnderecosLer and raises AppError at the first problem, so a
 * message it returns has at least one recipient and a name and type for each attachment. The
 * Cabecalho functions do the opposite work when the message is sent, and rely on the addresses
 * having passed EnderecosLer.
 */
#include "server/services/email/MensagemEmail.h"

#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QRegularExpression>

namespace {

// Bytes of UTF-8 per encoded word: 45 bytes are 60 characters of base64, so a word stays within
// the 75 characters a header's encoded word may have.
constexpr int BytesPorPalavra = 45;

bool enderecoValido(const QString &endereco)
{
    // One "@" with something on both sides, and no blanks, brackets, quotes or list separators.
    // The domain may not start with a dot but needs none: "ana@localhost" passes, "ana@.com" does
    // not.
    static const QRegularExpression forma(QStringLiteral(R"(^[^\s@<>(),;:"\[\]\\]+@[^\s@<>(),;:"\[\]\\.][^\s@<>(),;:"\[\]\\]*$)"));
    return forma.match(endereco).hasMatch();
}

bool asciiImprimivel(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

QString texto(const Json::Value &objeto, const char *chave)
{
    const auto it = objeto.find(chave);
    // A missing key and an explicit null both read as empty text; another type, such as a number,
    // is an error naming the key.
    if (it == objeto.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw AppError(QStringLiteral("A mensagem de e-mail traz \"%1\" em formato inválido.").arg(QLatin1String(chave)));
    return Json::toQString(*it);
}

} // namespace

QList<EnderecoEmail> EnderecosLer(const QString &lista)
{
    QList<EnderecoEmail> enderecos;
    for (const QString &parte : lista.split(QLatin1Char(';'))) {
        const QString item = parte.trimmed();
        if (item.isEmpty())
            continue;
        EnderecoEmail endereco;
        const qsizetype abre = item.lastIndexOf(QLatin1Char('<'));
        // The last "<" is taken, so a name may itself hold one; without a closing ">" at the end
        // the whole item is tried as a bare address.
        if (abre >= 0 && item.endsWith(QLatin1Char('>'))) {
            endereco.nome = item.left(abre).trimmed();
            if (endereco.nome.size() >= 2 && endereco.nome.startsWith(QLatin1Char('"')) && endereco.nome.endsWith(QLatin1Char('"')))
                endereco.nome = endereco.nome.mid(1, endereco.nome.size() - 2);
            endereco.endereco = item.mid(abre + 1, item.size() - abre - 2).trimmed();
        } else {
            endereco.endereco = item;
        }
        // The name is not repaired: emptying the address makes the check below refuse the whole
        // item.
        for (const QChar c : endereco.nome)
            if (c.unicode() < 0x20)
                endereco.endereco.clear(); // a line break in a name would start a header of its own
        if (!enderecoValido(endereco.endereco))
            throw AppError(QStringLiteral("Endereço de e-mail inválido: %1").arg(item.simplified()));
        enderecos.append(endereco);
    }
    return enderecos;
}

QByteArray CabecalhoTexto(const QString &texto)
{
    // Printable ASCII is a subset of Latin-1, so this conversion loses nothing.
    if (asciiImprimivel(texto))
        return texto.toLatin1();
    QList<QByteArray> palavras;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype fim = i + 1;
        if (texto.at(i).isHighSurrogate() && fim < texto.size())
            ++fim; // a character outside the basic plane stays in one word
        QString caractere = texto.mid(i, fim - i);
        if (caractere.at(0).unicode() < 0x20)
            caractere = QStringLiteral(" "); // no control characters (line breaks) in a header
        const QByteArray utf8 = caractere.toUtf8();
        // The word is closed before a character that would not fit, so no character is split
        // between two words. With "ç" at 2 bytes, 22 of them make 44 bytes and the 23rd, which
        // would make 46, starts the next word.
        if (atual.size() + utf8.size() > BytesPorPalavra) {
            palavras.append(atual);
            atual.clear();
        }
        atual += utf8;
        // Leaves the index on the character's last unit, so the loop's own step does not visit the
        // low surrogate again.
        i = fim - 1;
    }
    if (!atual.isEmpty())
        palavras.append(atual);
    QByteArray saida;
    for (const QByteArray &palavra : std::as_const(palavras)) {
        // A line break followed by a blank continues the same header, and mail readers drop the
        // blank between two encoded words, so the text joins up again unchanged.
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + palavra.toBase64() + "?=";
    }
    return saida;
}

QByteArray CabecalhoEndereco(const EnderecoEmail &endereco)
{
    const QByteArray caixa = "<" + endereco.endereco.toLatin1() + ">";
    if (endereco.nome.isEmpty())
        return endereco.endereco.toLatin1();
    if (!asciiImprimivel(endereco.nome))
        return CabecalhoTexto(endereco.nome) + " " + caixa;
    QByteArray nome = endereco.nome.toLatin1();
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled too and the quote would end the name early.
    nome.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + nome + "\" " + caixa;
}

QByteArray CabecalhoEnderecos(const QList<EnderecoEmail> &enderecos)
{
    QByteArray saida;
    for (const EnderecoEmail &endereco : enderecos) {
        // The comma goes before each address but the first, with a folded line so that long lists
        // do not make one long header line.
        if (!saida.isEmpty())
            saida += ",\r\n ";
        saida += CabecalhoEndereco(endereco);
    }
    return saida;
}

MensagemEmail MensagemEmail::ler(const QString &json, const DataPacket &anexos)
{
    Json::Value objeto;
    try {
        objeto = Json::parseObject(json);
    } catch (const std::exception &) {
        // Whatever the parser raises becomes one AppError, so the user reads a Portuguese message
        // and not the parser's text.
        throw AppError(QStringLiteral("A mensagem de e-mail não está no formato esperado."));
    }
    MensagemEmail m;
    m.para = EnderecosLer(texto(objeto, "to"));
    m.comCopia = EnderecosLer(texto(objeto, "cc"));
    m.comCopiaOculta = EnderecosLer(texto(objeto, "bcc"));
    m.responderPara = EnderecosLer(texto(objeto, "reply-to"));
    m.assunto = texto(objeto, "subject");
    m.html = texto(objeto, "html");
    // A reply address is no recipient: a message with only "reply-to" is refused here.
    if (m.para.isEmpty() && m.comCopia.isEmpty() && m.comCopiaOculta.isEmpty())
        throw AppError(QStringLiteral("Informe ao menos um destinatário para o e-mail."));

    // A packet with neither fields nor rows means no attachments. Otherwise the three columns are
    // found by name, so their order does not matter, and they are required even when there are no
    // rows.
    if (!anexos.fields.isEmpty() || !anexos.rows.isEmpty()) {
        const int nome = anexos.fieldIndex(QStringLiteral("NOME"));
        const int tipo = anexos.fieldIndex(QStringLiteral("TIPO"));
        const int conteudo = anexos.fieldIndex(QStringLiteral("CONTEUDO"));
        if (nome < 0 || tipo < 0 || conteudo < 0)
            throw AppError(QStringLiteral("Os anexos do e-mail não trazem NOME, TIPO e CONTEUDO."));
        static const QRegularExpression tipoMime(QStringLiteral(R"(^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$)"));
        for (const QVariantList &linha : anexos.rows) {
            // A row shorter than the columns gives empty values here, so it fails the name check
            // or takes the default type below.
            AnexoEmail anexo{linha.value(nome).toString(), linha.value(tipo).toString().trimmed(), linha.value(conteudo).toByteArray()};
            if (anexo.nome.trimmed().isEmpty())
                throw AppError(QStringLiteral("Um anexo do e-mail não tem nome."));
            if (anexo.tipo.isEmpty())
                anexo.tipo = QStringLiteral("application/octet-stream");
            // Only "type/subtype" passes; parameters are refused, as in "text/plain;
            // charset=utf-8", because blanks and ";" are outside the accepted characters.
            if (!tipoMime.match(anexo.tipo).hasMatch())
                throw AppError(QStringLiteral("Tipo inválido para o anexo %1: %2").arg(anexo.nome, anexo.tipo));
            m.anexos.append(anexo);
        }
    }
    return m;
}
