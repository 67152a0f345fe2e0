#pragma once

#include "slips/cbBancoDriver.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The rules of bank 356 that its slips and files share.
namespace Banco356 {

inline constexpr char16_t codigo[] = u"356";
inline constexpr char16_t nome[] = u"BANCO REAL";
inline constexpr char16_t carteiraRegistrada[] = u"20 - Cobrança com registro";

// Modulo10 over the our number (13), agency (4) and account (7).
QString DigitoCobranca(const TcbTitulo &titulo);

bool GerarRemessa(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco356

// Banco Real: carteiras 20 (registered) and 57 (unregistered); collection digit (Modulo10 over our
// number, agency and account), free field, printed fields, CNAB 400 remittance in the registered or
// the unregistered form, and CNAB 400 return.
class TcbBanco356 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "20" and "57" for their carteiras, "0" for any other text.
    static QString CodigoCarteira(const QString &Carteira);
};
