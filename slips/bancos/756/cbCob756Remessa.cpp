#include "slips/bancos/756/cbCob756Regras.h"
#include "slips/bancos/comum/cbCob756e748Remessa.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"

using namespace Qt::Literals::StringLiterals;
using namespace Cnab240Cooperativas;

namespace {

const QString banco = QString::fromUtf16(Banco756::codigo);

bool varianteCooperativa(const TcbTitulo &titulo)
{
    return Banco756::CarteiraDe(titulo.Carteira) == Banco756::Carteira::CooperativaCnab240;
}

// The carteira "01 - CNAB 240" writes the cooperative's header variant, any other the correspondent's:
// one file carries one variant.
void ExigirUmaVariante(const TcbTituloList &titulos)
{
    const bool cooperativa = varianteCooperativa(titulos.Items(0));
    for (int i = 1; i < titulos.Count(); ++i)
        if (varianteCooperativa(titulos.Items(i)) != cooperativa)
            throw SlipError(u"Os títulos da carteira \"01 - CNAB 240\" e os das demais carteiras do banco 756 "
                            "não podem ir no mesmo arquivo de remessa: título %1 da carteira \"%2\"."_s
                                .arg(titulos.Items(i).NumeroDocumento, titulos.Items(i).Carteira));
}

// Segment P of the cooperative carteira always registers: any other occurrence is refused before
// the title is written, so no instruction reaches the bank as a registration.
QString Movimento(const TcbTitulo &titulo, bool cooperativa)
{
    const QString movimento = CodigoMovimento(titulo);
    if (cooperativa && movimento != u"01")
        throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
    return movimento;
}

QString SegmentoR(int sequencia, const TcbTitulo &titulo)
{
    const bool multa = titulo.Cedente.RemessaExibirJurosMulta == u"Sim";
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"3"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, u"R"_s),
        Campo::Brancos(15, 1),
        Campo::Literal(16, u"01"_s),
        Campo::Literal(18, u"0"_s),
        Campo::Zeros(19, 23),
        Campo::Literal(42, u"0"_s),
        Campo::Zeros(43, 23),
        Campo::Literal(66, multa ? u"2"_s : u"0"_s),
        Campo::Data(67, multa ? titulo.DataMulta : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(75, 15, multa ? titulo.ValorMulta : Currency(), u"multa"_s),
        Campo::Brancos(90, 110),
        Campo::Zeros(200, 16),
        Campo::Brancos(216, 1),
        Campo::Zeros(217, 12),
        Campo::Brancos(229, 2),
        Campo::Literal(231, u"0"_s),
        Campo::Brancos(232, 9),
    });
}

QString SegmentoS(int sequencia, const TcbTitulo &titulo)
{
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"3"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, u"S"_s),
        Campo::Brancos(15, 1),
        Campo::Literal(16, u"01"_s),
        Campo::Literal(18, u"3"_s),
        Campo::Brancos(19, 222),
    });
}

} // namespace

bool Banco756::GerarRemessaCNAB240(TcbCobranca &cobranca, QStringList &remessa)
{
    const QString nomeBanco = QString::fromUtf16(nome);
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    const TcbTitulo &primeiro = titulos.Items(0);
    ExigirBanco(primeiro, banco, nomeBanco);
    ExigirUmaVariante(titulos);
    const bool cooperativa = varianteCooperativa(primeiro);

    remessa << CabecalhoArquivo(banco, cobranca, primeiro, cooperativa ? u"SICOOB"_s : u"BANCO DO BRASIL"_s,
                                cooperativa ? u"081"_s : u"030"_s,
                                cooperativa ? QString(69, u' ') : FinalCabecalhoArquivoCsp());
    remessa << CabecalhoLote(banco, cobranca, primeiro, cooperativa ? u"  "_s : u"00"_s,
                             cooperativa ? u"040"_s : u"020"_s);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        ExigirBanco(titulo, banco, nomeBanco);
        const QString movimento = Movimento(titulo, cooperativa);
        const QString nossoNumero = cooperativa ? u"01014"_s + titulo.NossoNumero : titulo.NossoNumero;
        remessa << SegmentoP(banco, 4 * i + 1, titulo, movimento, nossoNumero, cooperativa ? u"10 "_s : u"111"_s,
                             Especie(titulo.EspecieDocumento, true), u"0000000000 "_s);
        remessa << SegmentoQ(banco, 4 * i + 2, titulo, movimento,
                             QString(40, u' ') + (cooperativa ? u"000"_s : u"   "_s) + QString(28, u' '));
        remessa << SegmentoR(4 * i + 3, titulo);
        remessa << SegmentoS(4 * i + 4, titulo);
    }
    const QString documento = primeiro.NumeroDocumento;
    remessa << TrailerLote(banco, int(remessa.size()), documento,
                           cooperativa ? QString(69, u'0') + QString(125, u' ') : FinalTrailerLoteSimples());
    remessa << TrailerArquivo(banco, int(remessa.size()) + 1, documento, u"000000"_s + QString(205, u' '));
    return true;
}
