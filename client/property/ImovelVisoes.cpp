/*
 * Decides how much of a property a user sees and builds the texts that go with a restricted view.
 * Decidir works only on the values and callbacks of its input and returns a Visao for the form to
 * apply. CaptadorRotulos supplies the lister's contact from the brokers' rows. The two message
 * functions return addressee, subject and body as data and send nothing themselves.
 */
#include "client/property/ImovelVisoes.h"

#include "platform/dataset/ClientDataSet.h"

namespace ImovelVisoes {

namespace {

// What a locked view shows of a property whose address it hides.
void bloqueada(Visao &v)
{
    v.somenteLeitura = true;
    v.bloquear = true;
}

// The company line is for a partner outside the agency; the deactivation request leaves it out.
QStringList assinatura(const Remetente &eu, bool comEmpresa)
{
    QStringList linhas{eu.nome};
    if (comEmpresa)
        linhas.append(eu.empresa);
    linhas.append(QStringLiteral("Telefone: ") + eu.telefone);
    linhas.append(QStringLiteral("Email: ") + eu.email);
    return linhas;
}

QStringList linkLinhas(const QString &aplicacao, const QString &id)
{
    const QString link = LinkImovel(aplicacao, id);
    // The trailing empty string is the blank line after the link. Without an application address
    // the whole block disappears, caption included.
    return link.isEmpty() ? QStringList() : QStringList{QStringLiteral("Link do imóvel: "), link, QString()};
}

} // namespace

Visao Decidir(const Entrada &e)
{
    Visao v;
    // The network case comes first and returns, so the broker rules and their server calls are not
    // reached for a partner's property.
    if (e.daRede) {
        bloqueada(v);
        v.iconeParceiro = true;
        // Set even when the partner shows its addresses: the map and the summary treat the address
        // as hidden, and only the masking of the edits follows the partner's choice.
        v.enderecoOculto = true;
        v.enderecoMascarar = !e.parceiroEnderecoExibir;
        v.painelProprietarios = !e.parceiroProprietarioExibir;
        if (v.painelProprietarios)
            v.painelTexto = QStringLiteral("O parceiro não autorizou a exibição dos dados do proprietário.");
        v.empreendimentoLigado = false;
        return v;
    }
    // The cheap conditions stand before the server call, which is made only for a
    // non-administrator in a freelance agency with a saved property. If the callback is unset or
    // says he is the lister, the full view is returned.
    if (!e.freelancer || e.administrador || e.imovelId <= 0 || !e.captacaoDoCorretor || e.captacaoDoCorretor())
        return v;
    bloqueada(v);
    v.rotulosCaptador = true;
    // The second question is asked only if the first gives no. A yes to either lifts the hiding of
    // address and owners, but the view stays read-only and locked.
    const bool dele = (e.captadorOuColocadorPlaca && e.captadorOuColocadorPlaca()) || (e.neutro && e.neutro());
    v.enderecoOculto = v.enderecoMascarar = !dele;
    v.painelProprietarios = !dele;
    v.empreendimentoLigado = dele;
    v.documentacao = dele;
    return v;
}

Captador CaptadorRotulos(ClientDataSet &comissoes)
{
    Captador c;
    // locate moves the dataset's cursor to the first lister. If the dataset is closed or has no
    // such row, the labels are all empty.
    if (!comissoes.isActive() || !comissoes.locate(QStringLiteral("COLABORADORTIPO"), {QStringLiteral("Captador")}))
        return c;
    const auto texto = [&](const char *campo) {
        const int i = comissoes.fieldIndex(QString::fromLatin1(campo));
        // A column the dataset does not have gives empty text instead of being read by name.
        return i < 0 ? QString() : comissoes.value(QString::fromLatin1(campo)).toString().trimmed();
    };
    c.titulo = QStringLiteral("Atenção, este imóvel pertence ao corretor: \r\n") + texto("NOMERAZAO");
    c.email1 = texto("EMAIL1");
    c.email2 = texto("EMAIL2");
    // Each part after the caption, the later ones after a separator.
    const auto juntar = [](const QString &rotulo, const QStringList &partes, const QString &separador) {
        QStringList cheias;
        for (const QString &p : partes)
            if (!p.isEmpty())
                cheias.append(p);
        // Empty parts leave no stray separator: three phones with the second empty give "Telefone:
        // a / c". With nothing to show, the caption goes too.
        return cheias.isEmpty() ? QString() : rotulo + cheias.join(separador);
    };
    c.email = juntar(QStringLiteral("Email: "), {c.email1, c.email2}, QStringLiteral("; "));
    c.telefone = juntar(QStringLiteral("Telefone: "), {texto("TELEFONE1"), texto("TELEFONE2"), texto("TELEFONE3")}, QStringLiteral(" / "));
    return c;
}

QString LinkImovel(const QString &aplicacao, const QString &id)
{
    QString base = aplicacao.trimmed();
    if (base.isEmpty())
        return {};
    // Trailing slashes are dropped so the path is joined with exactly one: a base ending in "//"
    // and id 7 end in "/imovels/7".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/imovels/") + id;
}

Mensagem PropostaParceria(const QString &para, const QString &parceiroNome, const QString &codigo, const QString &registroId,
                          const QString &aplicacao, const Remetente &eu)
{
    QStringList linhas{QStringLiteral("Olá ") + parceiroNome + QLatin1Char(','), QString(),
                       QStringLiteral("Tenho um contato com o perfil do Imóvel de código ") + codigo + QStringLiteral(" e quero "),
                       QStringLiteral("propor uma parceria para uma negociação em conjunto. O que você acha?"), QString()};
    // The code is what the partner reads in the text and subject; the registry id serves only the
    // link.
    linhas += linkLinhas(aplicacao, registroId);
    linhas += {QStringLiteral("Aguardo retorno."), QString(), QStringLiteral("Atenciosamente,"), QString()};
    linhas += assinatura(eu, true);
    return {para, QStringLiteral("Proposta de parceria (Imóvel: ") + codigo + QLatin1Char(')'), linhas.join(QLatin1Char('\n'))};
}

Mensagem InativacaoSolicitar(const QString &para, const QString &codigo, const QString &id, const QString &aplicacao,
                             const Remetente &eu)
{
    QStringList linhas{QStringLiteral("Olá."), QString(),
                       QStringLiteral("Venho solicitar a inativação do Imóvel de código ") + codigo
                           + QStringLiteral(", pois já fechamos um negócio com o mesmo."),
                       QString()};
    // Same layout as the proposal, with the link block left out when no application address is
    // configured.
    linhas += linkLinhas(aplicacao, id);
    linhas += {QStringLiteral("No aguardo."), QString(), QStringLiteral("Atenciosamente,"), QString()};
    linhas += assinatura(eu, false);
    return {para, QStringLiteral("Solicitação de inativação (Imóvel: ") + codigo + QLatin1Char(')'), linhas.join(QLatin1Char('\n'))};
}

} // namespace ImovelVisoes
