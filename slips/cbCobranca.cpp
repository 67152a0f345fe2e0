/*
 * Turns a collection of titles into a bank file and a bank file back into titles. Both remittance
 * methods start from LinhasRemessa, which checks the collection and has the driver write the
 * lines; one returns them as text, the other saves them. LerRetorno works the other way: it
 * recognises the layout by the length of the first line, takes the bank code from it and passes
 * all lines to that bank's driver. Refusals are raised as SlipError.
 */
#include "slips/cbCobranca.h"

#include "platform/core/Windows1252.h"
#include "slips/cbDespacho.h"
#include "slips/cbErros.h"
#include "slips/cbLimites.h"
#include "slips/cbRotinas.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString layoutNaoSuportado = QStringLiteral("Layout de arquivo não suportado por este banco.");

} // namespace

QStringList TcbCobranca::LinhasRemessa()
{
    if (Titulos.Count() == 0)
        throw SlipError(QStringLiteral("Não há títulos para gerar arquivo remessa.A coleção de títulos está vazia"));
    // A new collection starts as tmRetorno, and LerRetorno sets the same value, so it must be
    // switched before the driver runs. A test remittance keeps its type.
    if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    // Limits are checked before any line is written, against the bank of the first title, whatever
    // the banks of the others.
    ExigirLimitesConfiguracao(Titulos, Despacho::CodigoDespacho(Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo()));
    QStringList remessa;
    // A driver that answers false or writes nothing does not write this layout: an empty file would
    // reach the bank as if it were the remittance.
    if (!Despacho::GerarRemessa(*this, remessa, m_localizar) || remessa.isEmpty())
        throw SlipError(layoutNaoSuportado);
    return remessa;
}

QString TcbCobranca::RemessaArquivoObter()
{
    return LinhasCrLf(LinhasRemessa());
}

bool TcbCobranca::GerarRemessa()
{
    const QByteArray conteudo = TextLines::joinCrLf(LinhasRemessa());
    QSaveFile arquivo(NomeArquivo);
    // The order matters: commit runs only after a complete write. If an earlier step fails,
    // QSaveFile drops its temporary file and an existing NomeArquivo stays as it was.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(NomeArquivo, arquivo.errorString()));
    return true;
}

bool TcbCobranca::LerRetorno()
{
    // Cleared before the first check, so a failed read does not leave the titles of an earlier
    // file behind.
    Titulos.Clear();
    QFile arquivo(NomeArquivo);
    if (!QFileInfo(NomeArquivo).isFile())
        throw SlipError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw SlipError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(NomeArquivo, arquivo.errorString()));
    const QStringList linhas = TextLines::readLines(arquivo.readAll());
    // Comes before the header check, so a short file of any kind answers false instead of raising.
    // It also guarantees that first() has a line.
    if (linhas.size() <= 2)
        return false;

    const QString &cabecalho = linhas.first();
    QString codigoBanco;
    if (cabecalho.size() == 240) {
        LayoutArquivo = TLayoutArquivo::laCNAB240;
        // mid counts from 0, so this is column 143; the bank code is in columns 1-3 here and in
        // 77-79 of the 400-character header.
        if (cabecalho.mid(142, 1) != u"2")
            throw SlipError(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigoBanco = cabecalho.left(3);
    } else if (cabecalho.size() == 400) {
        LayoutArquivo = TLayoutArquivo::laCNAB400;
        const QString tipo = cabecalho.left(19);
        if (tipo != u"02RETORNO01COBRANCA" && tipo != u"02RETORNO01COBRANÇA")
            throw SlipError(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigoBanco = cabecalho.mid(76, 3);
    } else {
        LayoutArquivo = TLayoutArquivo::laOutro;
        throw SlipError(NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    // Set only once the header is accepted; LayoutArquivo, by contrast, has already changed even
    // when the header is refused.
    TipoMovimento = TTipoMovimento::tmRetorno;
    // A driver that answers false does not read this layout; zero titles would look like an empty return.
    if (!Despacho::LerRetorno(*this, codigoBanco, linhas, m_localizar))
        throw SlipError(layoutNaoSuportado);
    return true;
}
