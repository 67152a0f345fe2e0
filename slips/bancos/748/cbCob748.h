#pragma once

#include "slips/cbBancoDriver.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The slip rules of bank 748 that its remittance writers share.
namespace Banco748 {

inline constexpr char16_t codigo[] = u"748";
inline constexpr char16_t nome[] = u"SICREDI";

// yy, "3" and the five-digit number of the title's our number (its issue year kept: see
// Cooperativas::SepararAno).
QString NossoNumeroSemDigito(const TcbTitulo &titulo);
// Modulo11 base 9 over agency (4), assignor code (7), yy, "3" and the number (5).
QString DigitoNossoNumero(const TcbTitulo &titulo);

bool GerarRemessaCNAB240(TcbCobranca &cobranca, QStringList &remessa);
bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco748

// Bank 748, the credit cooperatives' bank: slips whose our number carries its issue year, remittances in
// CNAB 240 and in the bank's CNAB 400 layout, CNAB 400 returns.
class TcbBanco748 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
