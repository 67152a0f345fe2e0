#pragma once

#include "slips/cbBancoDriver.h"
#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

namespace Banco341 {

inline constexpr char16_t codigo[] = u"341";
inline constexpr char16_t nome[] = u"Banco Itaú S.A.";

// Modulo10 of agency (4), account (5), carteira code and our number (8).
QString DigitoNossoNumero(const TcbTitulo &titulo);
// "01" individual, "02" company, "05" other.
QString Inscricao(TTipoInscricao tipo);
// The bank's two-digit document kind, and back ("99" and edOutros for the kinds it does not have).
QString Especie(TEspecieDocumento especie);
TEspecieDocumento EspecieLida(const QString &codigo);

bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
// The records "7" of a title of carteira 173 or 112 with a flash code, numbered from `sequencia` on.
QStringList MensagensFlash(const TcbTitulo &titulo, int sequencia);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco341

// Bank 341: slips of the carteiras 109, 112, 173 (the flash collection, in which the bank prints and
// posts the slip) and 175, CNAB 400 remittances with the bank's slip-data and message records, CNAB 400
// returns.
class TcbBanco341 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "109", "112", "173" (also "173 - Com Código Flash"), "175" ("175 - Cobrança sem registro");
    // "00" for any other text.
    static QString CodigoCarteira(const QString &Carteira);
    // The text of a return's occurrence code; empty for two blanks and unknown codes.
    static QString VerificaOcorrenciaOriginal(const QString &sOcorrenciaOriginal);
    // The text of the last known reason among the four two-digit reasons; empty for none.
    static QString VerificaMotivoRejeicaoComando(const QString &sMotivoRejeicaoComando);
};
