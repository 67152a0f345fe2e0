#include "slips/cbCodigoBarra.h"

#include "slips/cbDespacho.h"
#include "slips/cbErros.h"
#include "slips/cbLimites.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {

constexpr qint64 maiorValorEmCentavos = 9999999999;

QString invalido(const QString &motivo)
{
    return QStringLiteral("Código de barras inválido: ") + motivo;
}

bool soDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString FatorCodigoBarra(const QDate &vencimento)
{
    if (!vencimento.isValid())
        throw SlipError(invalido(QStringLiteral("título sem data de vencimento.")));
    qint64 dias = FatorVencimento(vencimento).toLongLong();
    if (dias < 0)
        throw SlipError(invalido(QStringLiteral("vencimento anterior a 07/10/1997.")));
    if (dias >= 10000)
        dias = (dias - 10000) % 9000 + 1000;
    return FormatarCampo(QString::number(dias), 4, Alinhamento::Direita, u'0');
}

QString NumeroCodigoBarra(const QString &valor, int largura, const QString &nome)
{
    if (!CabeNaLargura(valor, largura))
        throw SlipError(invalido(QStringLiteral("%1 com mais de %2 dígitos.").arg(nome).arg(largura)));
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

const TcbCobCodBar &TcbTitulo::CodigoBarra(Despacho::Localizador localizar)
{
    if (!localizar)
        localizar = BancoRegistradoPorCodigo;
    ExigirLimitesConfiguracao(*this);
    const QString banco = FormatarCampo(Cedente.ContaBancaria.Banco.Codigo(), 3, Alinhamento::Direita, u'0');
    const QString campoLivre = Despacho::CampoLivreCodigoBarra(*this, localizar);
    if (campoLivre.size() != 25 || !soDigitos(campoLivre))
        throw SlipError(invalido(QStringLiteral("campo livre com %1 dígitos.").arg(campoLivre.size())));
    const QString fator = ContraApresentacao ? QStringLiteral("0000") : FatorCodigoBarra(DataVencimento);
    const qint64 centavos = ValorDocumento.toCents();
    if (centavos < 0 || centavos > maiorValorEmCentavos)
        throw SlipError(invalido(QStringLiteral("valor %1 fora do limite do código de barras.")
                                     .arg(ValorDocumento.toBrMoney())));
    const QString valor = QStringLiteral("%1").arg(centavos, 10, 10, QChar(u'0'));

    const QString semDigito = banco + u'9' + fator + valor + campoLivre;
    QString digito = Modulo11(semDigito, 9, false);
    if (digito == u"0")
        digito = QStringLiteral("1");
    m_codigoBarra.Codigo = semDigito.left(4) + digito + semDigito.mid(4);
    return m_codigoBarra;
}

QString TcbCobCodBar::LinhaDigitavel() const
{
    const QString campo1 = Codigo.mid(0, 4) + Codigo.mid(19, 5);
    const QString campo2 = Codigo.mid(24, 10);
    const QString campo3 = Codigo.mid(34, 10);
    const QString grupo1 = campo1 + Modulo10(campo1);
    const QString grupo2 = campo2 + Modulo10(campo2);
    const QString grupo3 = campo3 + Modulo10(campo3);
    return grupo1.left(5) + u'.' + grupo1.mid(5) + u' ' + grupo2.left(5) + u'.' + grupo2.mid(5) + u' '
         + grupo3.left(5) + u'.' + grupo3.mid(5) + u' ' + Codigo.mid(4, 1) + u' ' + Codigo.mid(5, 14);
}
