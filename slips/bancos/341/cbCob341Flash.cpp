#include "slips/bancos/341/cbCob341.h"
#include "slips/bancos/341/cbCob341Regras.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString brancos(int n)
{
    return QString(n, u' ');
}

QString texto(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Esquerda, u' ');
}

// The typeable line of the title's slip, or blanks in carteira 112 when the bank number is not shown.
QString LinhaDigitavel(const TcbTitulo &titulo)
{
    if (titulo.Carteira == u"112" && titulo.Cedente.RemessaExibirNumeroBancario != u"Sim")
        return brancos(54);
    TcbTitulo copia;
    copia.Assign(titulo);
    copia.ContraApresentacao = titulo.ContraApresentacao;
    return copia.CodigoBarra().LinhaDigitavel();
}

// The message lines: the title's instruction lines (an empty first line when it has none) with the
// slip's typeable line and due date, payer and document, amount and address after the first one.
// The title's own lines are not changed.
QStringList LinhasFlash(const TcbTitulo &titulo)
{
    QStringList linhas = titulo.Instrucoes;
    if (linhas.isEmpty())
        linhas << QString();
    const TcbPessoa &sacado = titulo.Sacado;
    const QStringList inseridas = {
        brancos(10) + LinhaDigitavel(titulo) + brancos(13) + titulo.DataVencimento.toString(u"dd/MM/yy"),
        brancos(7) + texto(sacado.Nome, 60) + brancos(9) + titulo.NumeroDocumento,
        FormatarCampo(titulo.ValorDocumento.toBrMoney(), 60, Alinhamento::Direita, u' '),
        brancos(13) + texto(CobrancaComum::EnderecoSacado(sacado.Endereco), 60),
    };
    return linhas.mid(0, 1) + inseridas + linhas.mid(1);
}

// A narrow field: the code and the line right-aligned in 98 characters, upper-cased, and two blanks.
// A wide field: the code and the line as it stands in 100 characters.
QString Estreito(const QString &codigo, const QStringList &linhas, int i)
{
    return codigo + FormatarCampo(linhas.value(i), 98, Alinhamento::Direita, u' ') + brancos(2);
}

QString Largo(const QString &codigo, const QStringList &linhas, int i)
{
    const QString linha = linhas.value(i).left(100);
    return codigo + linha + brancos(100 - int(linha.size()));
}

} // namespace

QStringList Banco341::MensagensFlash(const TcbTitulo &titulo, int sequencia)
{
    const QStringList linhas = LinhasFlash(titulo);
    const QString flash = titulo.Cedente.CodigoCedente;
    if (flash.size() != 3)
        throw SlipError(u"O código flash do título %1 deve ter 3 caracteres: \"%2\"."_s.arg(titulo.NumeroDocumento, flash));
    QStringList registros;
    const auto registro = [&](std::initializer_list<Campo> campos) {
        registros << MontarRegistro(400, titulo.NumeroDocumento, campos);
    };
    const auto final = [&](int inicio) {
        return Campo::Numero(inicio, 6, QString::number(sequencia + int(registros.size())), u"sequência"_s);
    };
    const QString primeiros[] = {
        Estreito(u"09"_s, linhas, 0), Largo(u"01"_s, linhas, 1), Largo(u"03"_s, linhas, 2),
        Estreito(u"38"_s, linhas, 3), Largo(u"05"_s, linhas, 4),
    };
    for (const QString &campo : primeiros)
        registro({Campo::Literal(1, u"7"_s), Campo::Literal(2, flash), Campo::Literal(5, campo),
                  Campo::Brancos(107, 287), Campo::Literal(394, u"0"_s), final(395)});
    for (int k = 6; k - 1 < linhas.size(); k += 3) {
        const auto codigo = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
        registro({Campo::Literal(1, u"7"_s), Campo::Literal(2, flash),
                  Campo::Literal(5, Estreito(codigo(k + 4), linhas, k - 1)), Campo::Brancos(107, 28),
                  Campo::Literal(135, Estreito(codigo(k + 5), linhas, k)), Campo::Brancos(237, 28),
                  Campo::Literal(265, Estreito(codigo(k + 6), linhas, k + 1)), Campo::Brancos(367, 27),
                  Campo::Literal(394, u"0"_s), final(395)});
    }
    return registros;
}
