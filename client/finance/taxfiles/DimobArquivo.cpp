#include "client/finance/taxfiles/DimobArquivo.h"

#include "common/Acentos.h"
#include "common/NumeroDocumento.h"
#include "common/Textos.h"
#include "platform/core/Errors.h"

#include <QHash>
#include <algorithm>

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
    return QString::number(v.toCents()).rightJustified(14, u'0');
}

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString codigoDe(const MunicipioCodigo &municipio, const QString &cidade, const QString &uf)
{
    return direita(MunicipioExigir(municipio, cidade, uf), 4, u'0');
}

QString imovelTipo(const DimobRegistro &r)
{
    return r.tipoImovel == QStringLiteral("Rural") ? QStringLiteral("R") : QStringLiteral("U");
}

// The property's address, postal code, municipality and state as both contract records end.
void imovel(QString &linha, const DimobRegistro &r, const MunicipioCodigo &municipio)
{
    linha += imovelTipo(r);
    linha += esquerda(r.endereco, 60);
    linha += digitos(cep(r.cep), 8, u'0');
    linha += codigoDe(municipio, r.municipio, r.uf);
    linha += brancos(20);
    linha += esquerda(r.uf, 2);
    linha += brancos(10);
}

void partes(QString &linha, const QString &cpfCnpj1, const QString &nome1, const QString &cpfCnpj2, const QString &nome2)
{
    linha += digitos(documento(cpfCnpj1), 14);
    linha += esquerda(nome1, 60);
    linha += digitos(documento(cpfCnpj2), 14);
    linha += esquerda(nome2, 60);
}

} // namespace

QString MunicipioExigir(const MunicipioCodigo &municipio, const QString &cidade, const QString &uf)
{
    const QString codigo = municipio(cidade, uf).trimmed();
    if (codigo.isEmpty())
        throw AppError(QStringLiteral("O município \"%1 - %2\" não foi encontrado na tabela de municípios.\rVerifique para continuar...")
                           .arg(cidade.trimmed(), uf.trimmed()));
    return codigo;
}

MunicipioCodigo MunicipioTabela(const QList<Municipio> &municipios)
{
    const auto normalizado = [](const QString &nome) { return AcentosSubstituir(nome.simplified()).toUpper(); };
    QHash<QString, QString> codigos;
    for (const Municipio &m : municipios)
        codigos.insert(normalizado(m.nome) + QLatin1Char('/') + normalizado(m.uf), m.codigo);
    return [codigos, normalizado](const QString &cidade, const QString &uf) {
        return codigos.value(normalizado(cidade) + QLatin1Char('/') + normalizado(uf));
    };
}

QStringList Linhas(const DimobDeclarante &declarante, int ano, const QList<DimobRegistro> &registros, const MunicipioCodigo &municipio)
{
    const QString cnpj = documento(declarante.cnpj);
    if (cnpj.size() != 14 || !NumeroDocumento::CNPJValido(cnpj))
        throw AppError(QStringLiteral("O CNPJ da empresa não foi informado ou é inválido.\rVerifique nas parametrizações para continuar..."));
    const QString cpf = documento(declarante.cpfResponsavel);
    if (cpf.size() != 11 || !NumeroDocumento::CPFValido(cpf))
        throw AppError(
            QStringLiteral("O CPF do responsável pela Dimob não foi informado ou é inválido.\rVerifique nas parametrizações para continuar..."));
    const QString anoTexto = QString::number(ano).rightJustified(4, u'0');
    const QString inicio = cnpj + anoTexto;

    QStringList linhas;
    linhas.reserve(registros.size() + 3);
    linhas << QStringLiteral("DIMOB") + brancos(369);
    linhas << QStringLiteral("R01") + inicio + QStringLiteral("0") + QString(10, u'0') + QStringLiteral("0") + QString(8, u'0')
                  + QStringLiteral("00") + esquerda(declarante.nomeRazao, 60) + cpf
                  + esquerda(declarante.endereco + QStringLiteral(", ") + declarante.numero + QLatin1Char(' ') + declarante.complemento
                                 + QStringLiteral(" - ") + declarante.bairro,
                             120)
                  + esquerda(declarante.uf, 2) + codigoDe(municipio, declarante.cidade, declarante.uf) + brancos(30);

    // Each record type numbers the lines it writes, from 1.
    int locacoes = 0, vendas = 0;
    for (const DimobRegistro &r : registros) {
        if (!r.ok)
            continue;
        const bool locacao = r.tipoNegocio == QStringLiteral("LOCACAO");
        QString linha;
        linha.reserve(locacao ? 797 : 321);
        linha += locacao ? QStringLiteral("R02") : QStringLiteral("R04");
        linha += inicio;
        linha += QString::number(locacao ? ++locacoes : ++vendas).rightJustified(5, u'0');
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
            // The last month with an amount received; none: zeros.
            Currency recebido, comissao;
            for (int m = 0; m < 12; ++m)
                if (r.valorMes[m] > Currency()) {
                    recebido = r.valorMes[m];
                    comissao = r.valorComissaoMes[m];
                }
            linha += valor(recebido);
            linha += valor(comissao);
        }
        imovel(linha, r, municipio);
        linhas << linha;
    }
    linhas << QStringLiteral("T9") + brancos(100);
    return linhas;
}

} // namespace DimobArquivo
