/*
 * Formats the declaration as fixed-width text lines and lists what the registers lack for it.
 * Linhas validates the declarant, then writes a header, the declarant's record, one record per
 * marked row and a trailer; a town missing from the table stops it with AppError. Pendencias goes
 * through the same marked rows but only reports, so the caller can let the user decide. Towns are
 * resolved through a function, normally the one MunicipioTabela builds, which keeps this code free
 * of data sets.
 */
#include "client/finance/taxfiles/DimobArquivo.h"

#include "common/Acentos.h"
#include "common/NumeroDocumento.h"
#include "common/Textos.h"
#include "platform/core/Errors.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace DimobArquivo {

namespace {

QString esquerda(const QString &texto, int largura, QChar enchimento = u' ')
{
    return TextoLarguraFixa(texto, largura, true, enchimento, true, true);
}

QString direita(const QString &texto, int largura, QChar enchimento)
{
    return TextoLarguraFixa(texto, largura, false, enchimento, true, true);
}

// Digits already clean (documents, postal codes, codes) need no folding.
QString digitos(const QString &texto, int largura, QChar enchimento = u' ')
{
    // Pads on the right and cuts what is too long, so the width is exact: an 11-digit CPF in a
    // field of 14 is followed by three blanks.
    return texto.leftJustified(largura, enchimento, true);
}

QString brancos(int largura)
{
    return QString(largura, u' ');
}

// A CPF or CNPJ with its mask, or stored as its bare 11 or 14 digits; anything else is empty.
QString documento(const QString &texto)
{
    const QString semMascara = CpfCnpjSemMascara(texto.trimmed());
    if (!semMascara.isEmpty())
        return semMascara;
    const QString t = texto.trimmed();
    const bool digitos = std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    // The length test also rejects an empty text, for which all_of is true.
    return digitos && (t.size() == 11 || t.size() == 14) ? t : QString();
}

QString cep(const QString &texto)
{
    const QString semMascara = CepSemMascara(texto.trimmed());
    if (!semMascara.isEmpty())
        return semMascara;
    const QString t = texto.trimmed();
    return t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }) ? t : QString();
}

// Cents, half away from zero, in 14 digits.
QString valor(const Currency &v)
{
    // 1234.56 becomes 123456 and then "00000000123456". Padding never cuts, so an amount with more
    // digits lengthens the line and is caught by the size check in Linhas.
    return QString::number(v.toCents()).rightJustified(14, u'0');
}

QString data(const QDate &d)
{
    // A missing date still fills its eight positions, with zeros.
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString codigoDe(const MunicipioCodigo &municipio, const QString &cidade, const QString &uf, const QString &onde)
{
    // An unknown town throws before any padding, so it can never end up as "0000".
    return direita(MunicipioExigir(municipio, cidade, uf, onde), 4, u'0');
}

QString imovelTipo(const DimobRegistro &r)
{
    // Only the exact text "Rural" gives R; any other type, an empty one included, counts as urban.
    return r.tipoImovel == QStringLiteral("Rural") ? QStringLiteral("R") : QStringLiteral("U");
}

// The property's address, postal code, municipality and state as both contract records end.
void imovel(QString &linha, const DimobRegistro &r, const MunicipioCodigo &municipio)
{
    linha += imovelTipo(r);
    linha += esquerda(r.endereco, 60);
    // A postal code that cep does not recognise is written as eight zeros, whereas an unrecognised
    // document in partes becomes blanks. Pendencias warns about both.
    linha += digitos(cep(r.cep), 8, u'0');
    linha += codigoDe(municipio, r.municipio, r.uf, QStringLiteral("contrato %1").arg(r.numeroContrato.trimmed()));
    linha += brancos(20);
    linha += esquerda(r.uf, 2);
    linha += brancos(10);
}

bool deLocacao(const DimobRegistro &r)
{
    return r.tipoNegocio == QStringLiteral("LOCACAO");
}

void partes(QString &linha, const QString &cpfCnpj1, const QString &nome1, const QString &cpfCnpj2, const QString &nome2)
{
    linha += digitos(documento(cpfCnpj1), 14);
    linha += esquerda(nome1, 60);
    linha += digitos(documento(cpfCnpj2), 14);
    linha += esquerda(nome2, 60);
}

} // namespace

const Leiaute &LeiauteDoAno(int ano)
{
    // From the calendar year each layout applies to; today's program reads the first row's for every
    // year before the next. A new layout is one more row.
    static const QList<Leiaute> leiautes{{0, 7, 799, 323}};
    const Leiaute *escolhido = &leiautes.first();
    // The last row that began by the given year wins, so rows must stay in ascending order. A year
    // before them all gets the first row.
    for (const Leiaute &l : leiautes)
        if (l.primeiroAno <= ano)
            escolhido = &l;
    return *escolhido;
}

QStringList Pendencias(const DimobDeclarante &declarante, int ano, const QList<DimobRegistro> &registros)
{
    QStringList pendencias;
    if (declarante.uf.trimmed().isEmpty())
        pendencias << QStringLiteral("Parametrizações: a UF da empresa não foi informada.");
    for (const DimobRegistro &r : registros) {
        // Rows left out of the file need no mending.
        if (!r.ok)
            continue;
        const bool locacao = deLocacao(r);
        const QString contrato =
            QStringLiteral("Contrato %1 (%2): ").arg(r.numeroContrato.trimmed(), locacao ? QStringLiteral("locação") : QStringLiteral("venda"));
        if (cep(r.cep).isEmpty())
            pendencias << contrato + QStringLiteral("o imóvel está sem CEP.");
        if (r.uf.trimmed().isEmpty())
            pendencias << contrato + QStringLiteral("o imóvel está sem UF.");
        const auto documentoConferir = [&](const QString &papel, const QString &nome, const QString &cpfCnpj) {
            // The document goes through the same conversion as when it is written, so a number
            // that would come out blank is judged as blank.
            if (!NumeroDocumento::CpfCnpjValido(documento(cpfCnpj)))
                pendencias << contrato + QStringLiteral("%1 está sem CPF/CNPJ válido.").arg((papel + QLatin1Char(' ') + nome.trimmed()).trimmed());
        };
        documentoConferir(locacao ? QStringLiteral("o proprietário") : QStringLiteral("o vendedor"), r.nomeProprietario, r.cpfCnpjProprietario);
        documentoConferir(locacao ? QStringLiteral("o inquilino") : QStringLiteral("o comprador"), r.nomeInquilinoComprador,
                          r.cpfCnpjInquilinoComprador);
        if (locacao)
            continue;
        // Zero and negative values both count as missing.
        if (!(r.vendaValor > Currency()))
            pendencias << contrato + QStringLiteral("a venda está sem valor.");
        if (r.dataContrato.isValid() && r.dataContrato.year() != ano)
            pendencias << contrato
                    + QStringLiteral("a venda é de %1, fora de %2 (cada venda é declarada no ano em que foi feita).")
                          .arg(r.dataContrato.toString(QStringLiteral("dd/MM/yyyy")))
                          .arg(ano);
    }
    // A property or person shared by several rows is mended once.
    pendencias.removeDuplicates();
    return pendencias;
}

QString MunicipioExigir(const MunicipioCodigo &municipio, const QString &cidade, const QString &uf, const QString &onde)
{
    // The table answers an unknown town with an empty text, and this is where that becomes a
    // refusal.
    const QString codigo = municipio(cidade, uf).trimmed();
    if (codigo.isEmpty())
        throw AppError(QStringLiteral("O município \"%1 - %2\"%3 não foi encontrado na tabela de municípios.\rVerifique para continuar...")
                           .arg(cidade.trimmed(), uf.trimmed(), onde.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(onde)));
    return codigo;
}

MunicipioCodigo MunicipioTabela(const QList<Municipio> &municipios)
{
    // Table and lookup share this one rule, so case, accents and extra spaces do not matter: " são
    // paulo" and "Sao Paulo" meet at "SAO PAULO". The state is part of the key because town names
    // repeat between states.
    const auto normalizado = [](const QString &nome) { return AcentosSubstituir(nome.simplified()).toUpper(); };
    QHash<QString, QString> codigos;
    // When two rows give the same key, the later one replaces the earlier.
    for (const Municipio &m : municipios)
        codigos.insert(normalizado(m.nome) + QLatin1Char('/') + normalizado(m.uf), m.codigo);
    // The map is captured by value, so the function stays usable after the list it came from is
    // gone.
    return [codigos, normalizado](const QString &cidade, const QString &uf) {
        return codigos.value(normalizado(cidade) + QLatin1Char('/') + normalizado(uf));
    };
}

QStringList Linhas(const DimobDeclarante &declarante, int ano, const QList<DimobRegistro> &registros, const MunicipioCodigo &municipio)
{
    const QString cnpj = documento(declarante.cnpj);
    // The length is tested too because documento accepts both kinds: a valid CPF must not pass
    // here as the company's number.
    if (cnpj.size() != 14 || !NumeroDocumento::CNPJValido(cnpj))
        throw AppError(QStringLiteral("O CNPJ da empresa não foi informado ou é inválido.\rVerifique nas parametrizações para continuar..."));
    const QString cpf = documento(declarante.cpfResponsavel);
    if (cpf.size() != 11 || !NumeroDocumento::CPFValido(cpf))
        throw AppError(
            QStringLiteral("O CPF do responsável pela Dimob não foi informado ou é inválido.\rVerifique nas parametrizações para continuar..."));
    const QString anoTexto = QString::number(ano).rightJustified(4, u'0');
    const QString inicio = cnpj + anoTexto;

    QStringList linhas;
    // The three extra lines are the header, the declarant's record and the trailer.
    linhas.reserve(registros.size() + 3);
    linhas << QStringLiteral("DIMOB") + brancos(369);
    linhas << QStringLiteral("R01") + inicio + QStringLiteral("0") + QString(10, u'0') + QStringLiteral("0") + QString(8, u'0')
                  + QStringLiteral("00") + esquerda(declarante.nomeRazao, 60) + cpf
                  + esquerda(declarante.endereco + QStringLiteral(", ") + declarante.numero + QLatin1Char(' ') + declarante.complemento
                                 + QStringLiteral(" - ") + declarante.bairro,
                             120)
                  + esquerda(declarante.uf, 2) + codigoDe(municipio, declarante.cidade, declarante.uf, QStringLiteral("parametrizações")) + brancos(30);

    // Each record type numbers the lines it writes, from 1.
    const Leiaute &leiaute = LeiauteDoAno(ano);
    // Only written records advance the counters: two rentals and a sale get 0000001, 0000002 and,
    // for the sale, 0000001 again.
    int locacoes = 0, vendas = 0;
    for (const DimobRegistro &r : registros) {
        if (!r.ok)
            continue;
        const bool locacao = deLocacao(r);
        const int tamanho = locacao ? leiaute.locacao : leiaute.venda;
        QString linha;
        linha.reserve(tamanho);
        linha += locacao ? QStringLiteral("R02") : QStringLiteral("R04");
        linha += inicio;
        linha += QString::number(locacao ? ++locacoes : ++vendas).rightJustified(leiaute.sequencia, u'0');
        // The order of the parties depends on the record: a rental names the owner first, a sale
        // the buyer first.
        if (locacao)
            partes(linha, r.cpfCnpjProprietario, r.nomeProprietario, r.cpfCnpjInquilinoComprador, r.nomeInquilinoComprador);
        else
            partes(linha, r.cpfCnpjInquilinoComprador, r.nomeInquilinoComprador, r.cpfCnpjProprietario, r.nomeProprietario);
        linha += esquerda(r.numeroContrato, 6);
        linha += data(r.dataContrato);
        if (locacao) {
            for (int m = 0; m < 12; ++m) {
                linha += valor(r.valorMes[m]);
                linha += valor(r.valorComissaoMes[m]);
                linha += valor(r.valorImpostoMes[m]);
            }
        } else {
            linha += valor(r.vendaValor);
            linha += valor(r.vendaComissao);
        }
        imovel(linha, r, municipio);
        // Guards the layout against a field changed in width. A rental adds up to 3 + 18 + 7 + 148
        // + 6 + 8 = 190, plus 504 for the months and 105 for the property, which makes 799; a sale
        // has 28 in place of the 504, which makes 323. One misplaced character would shift every
        // field after it.
        if (linha.size() != tamanho)
            throw std::logic_error("declaration record of " + std::to_string(linha.size()) + " characters");
        linhas << linha;
    }
    linhas << QStringLiteral("T9") + brancos(100);
    return linhas;
}

} // namespace DimobArquivo
