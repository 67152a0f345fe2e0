#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The yearly real-estate activity declaration file ("Dimob.txt"): a header, the declarant (R01), one
// record per ticked rental (R02) and sale (R04) and a trailer (T9), every field at its fixed place.

// The agency, from the settings row (CNPJ and the responsible person's CPF with or without masks).
struct DimobDeclarante {
    QString cnpj, nomeRazao, cpfResponsavel, endereco, numero, complemento, bairro, cidade, uf;
};

// One row the declaration job prepared: a rental ("LOCACAO") or a sale, owner and tenant or buyer,
// the property and twelve months of amounts (rent or amount received, commission, tax withheld).
// A sale is declared by the owner's share of its price and of its commission.
struct DimobRegistro {
    bool ok = true;
    QString tipoNegocio;
    QString cpfCnpjProprietario, nomeProprietario, cpfCnpjInquilinoComprador, nomeInquilinoComprador;
    QString numeroContrato;
    QDate dataContrato;
    QString tipoImovel, endereco, cep, municipio, uf;
    std::array<Currency, 12> valorMes{}, valorComissaoMes{}, valorImpostoMes{};
    Currency vendaValor, vendaComissao;
};

namespace DimobArquivo {

// The record layout the declaration of a calendar year follows: the width of the rental and sale
// records' sequence and so their lengths.
struct Leiaute {
    int primeiroAno;
    int sequencia, locacao, venda;
};
const Leiaute &LeiauteDoAno(int ano);

// The municipality's four-digit code of the declaration; empty when the table has none for that
// city and state.
using MunicipioCodigo = std::function<QString(const QString &cidade, const QString &uf)>;

// The file's lines in order, without line ends. AppError, and no line, for a declarant without a
// valid CNPJ or responsible CPF, or a city the municipality table lacks (named in the message with
// the contract or the settings it came from).
QStringList Linhas(const DimobDeclarante &declarante, int ano, const QList<DimobRegistro> &registros,
                   const MunicipioCodigo &municipio);

// What the declaration of the ticked rows would carry as zeros or blanks, or declare twice, one
// Portuguese line each (once however many rows share it), so that the agency can mend its registers first: a property without postal
// code or state, an owner, tenant or buyer without a valid CPF/CNPJ, a sale without a price or
// made in another year (a sale is declared in the year it was made), the agency without a state.
QStringList Pendencias(const DimobDeclarante &declarante, int ano, const QList<DimobRegistro> &registros);

// The municipality table's rows; a city is the row whose name and state equal it without accents,
// case or extra blanks (a partial match could take another town).
struct Municipio {
    QString nome, uf, codigo;
};
MunicipioCodigo MunicipioTabela(const QList<Municipio> &municipios);
// The city's code; AppError naming the city, and where it was read (`onde`, e.g. "contrato 12"),
// when the table lacks it.
QString MunicipioExigir(const MunicipioCodigo &municipio, const QString &cidade, const QString &uf, const QString &onde = {});

} // namespace DimobArquivo
