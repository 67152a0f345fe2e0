#pragma once

#include "slips/bancos/comum/cbCob756e748.h"
#include "slips/cbBancoDriver.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The slip rules of bank 756 that its remittance writers share.
namespace Banco756 {

inline constexpr char16_t codigo[] = u"756";
inline constexpr char16_t nome[] = u"BANCOOB";

enum class Carteira {
    Convenio,            // "001-002"
    ConvenioSemRegistro, // "001-002 - Sem Registro"
    Cooperativa,         // "01"
    CooperativaCnab240,  // "01 - CNAB 240": the rules of "01" and the cooperative's CNAB 240 variant
    SemDigito,           // "SI"
    Outra,
};

// By the exact text of the title's carteira.
Carteira CarteiraDe(const QString &texto);
bool EhCooperativa(Carteira carteira);

// The check digit of the title's our number: "P" for "SI", "0" for a carteira the bank does not have.
QString DigitoNossoNumero(const TcbTitulo &titulo);

bool GerarRemessaCNAB240(TcbCobranca &cobranca, QStringList &remessa);
bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco756

// Bank 756, the cooperative bank: slips of the carteiras "001-002", "001-002 - Sem Registro", "01",
// "01 - CNAB 240" and "SI", remittances in CNAB 240 (two header variants) and CNAB 400, CNAB 400 returns.
class TcbBanco756 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
