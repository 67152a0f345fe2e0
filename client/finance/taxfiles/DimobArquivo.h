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
struct DimobRegistro {
    bool ok = true;
    QString tipoNegocio;
    QString cpfCnpjProprietario, nomeProprietario, cpfCnpjInquilinoComprador, nomeInquilinoComprador;
    QString numeroContrato;
    QDate dataContrato;
    QString tipoImovel, endereco, cep, municipio, uf;
    std::array<Currency, 12> valorMes{}, valorComissaoMes{}, valorImpostoMes{};
};

namespace DimobArquivo {

// The municipality's four-digit code of the declaration; empty when the table has none for that
// city and state.
using MunicipioCodigo = std::function<QString(const QString &cidade, const QString &uf)>;

// The file's lines in order, without line ends. AppError, and no line, for a declarant without a
// valid CNPJ or responsible CPF, or a city the municipality table lacks (named in the message).
QStringList Linhas(const DimobDeclarante &declarante, int ano, const QList<DimobRegistro> &registros,
                   const MunicipioCodigo &municipio);

// The municipality table's rows; a city is the row whose name and state equal it without accents,
// case or extra blanks (a partial match could take another town).
struct Municipio {
    QString nome, uf, codigo;
};
MunicipioCodigo MunicipioTabela(const QList<Municipio> &municipios);
// The city's code; AppError naming the city when the table lacks it.
QString MunicipioExigir(const MunicipioCodigo &municipio, const QString &cidade, const QString &uf);

} // namespace DimobArquivo
