/*
 * Decides who may see or delete a lead, builds the Portuguese texts about leads, and checks and
 * fills an interest profile before it is stored. The functions keep no state: each works from its
 * arguments, and GravacaoPreparar alone changes what it is given. The profile functions depend on
 * order, because PerfilValidar tells an empty limit from 0 while GravacaoPreparar turns the one
 * into the other. PerfilNaFicha runs that preparation itself, on a copy.
 */
#include "client/people/PreCadastroRegras.h"

namespace {

// Usuario starts both its flags with this text, so a user built from the defaults gets nothing
// through them and is judged by broker id alone.
const QString Nao = QStringLiteral("Não");

// Covers a variant without a value as well as a typed null. An id of 0 is not empty here, which
// matters because toLongLong() turns a null into 0 too.
bool vazio(const QVariant &v)
{
    return v.isNull() || !v.isValid();
}

} // namespace

// The ids are compared only once both are known to be present. A user of broker 7 sees a lead of
// broker 7 but not one of broker 9, unless one of the two flags lets him through.
bool PreCadastroRegras::PreCadastroVisivel(const Usuario &u, const QVariant &leadCorretorId)
{
    return u.administrador != Nao || u.administradorliberarfuncao != Nao || vazio(leadCorretorId)
           || (!vazio(u.corretor_id) && u.corretor_id.toLongLong() == leadCorretorId.toLongLong());
}

// Both null tests are needed: without them a user without broker and a lead without broker would
// each convert to 0 and match. The released-functions flag is not asked, so it lets a user see a
// lead but not delete it.
bool PreCadastroRegras::ExclusaoPermitida(const Usuario &u, const QVariant &leadCorretorId)
{
    return u.administrador != Nao
           || (!vazio(leadCorretorId) && !vazio(u.corretor_id) && u.corretor_id.toLongLong() == leadCorretorId.toLongLong());
}

QString PreCadastroRegras::AvisoTexto(const QString &corretorNome, const QString &emails, const QString &telefones, const QString &codigo)
{
    // The name is filled in before the contacts are appended, and the last arg() works on its own
    // literal only. A "%1" inside an e-mail or phone text therefore stays as it is.
    QString t = QStringLiteral("A t e n ç ã o:\r\rEste contato pertence ao corretor %1.\r\r").arg(corretorNome);
    if (!emails.isEmpty())
        t += QStringLiteral("Email: ") + emails;
    t += QStringLiteral("\r\r");
    if (!telefones.isEmpty())
        t += QStringLiteral("Telefone: ") + telefones;
    return t + QStringLiteral("\r\rContate-o e informe o código nº %1.").arg(codigo);
}

QString PreCadastroRegras::ExclusaoNegadaTexto(const QString &corretorNome, const QString &codigo)
{
    // The two-argument arg() replaces both places in one pass, so a "%2" within the broker's name
    // is not taken for the code.
    return QStringLiteral("A t e n ç ã o:\r\rEste contato pertence ao corretor %1.\r\rContate-o e informe o código nº %2.").arg(corretorNome, codigo);
}

QString PreCadastroRegras::AlteracaoNegadaTexto(const QString &corretorNome)
{
    return QStringLiteral("Atenção:\r\n\r\nVocê não possui permissão para alterar este cadastro, pois ele pertence ao corretor %1.\r\n\r\n"
                          "As alterações serão descartadas.")
        .arg(corretorNome);
}

QString PreCadastroRegras::PropostaAssunto(const QString &codigo)
{
    return QStringLiteral("Proposta de parceria (Pré-Cadastro: %1)").arg(codigo);
}

QString PreCadastroRegras::PropostaCorpo(const QString &codigo, const QString &registroId, const QString &aplicacaoWeb,
                                         const Assinatura &u)
{
    // The link is built from the record id, while the text shows the code: record 12 gives a link
    // ending in "/precadastros/12".
    const QString link = aplicacaoWeb + QStringLiteral("/precadastros/") + registroId;
    // The link fills %2 twice, as the href value and as the visible text. It is escaped because a
    // quote would end the attribute early.
    return QStringLiteral("Olá.\r\n\r\nTenho um imóvel com as características do Pré-Cadastro \r\nde código %1 e quero lhe propor uma "
                          "parceria para\r\numa negociação em conjunto. O que acha?\r\n\r\nLink do pré-cadastro:\r\n"
                          "<a href=\"%2\">%2</a>\r\n\r\nAguardo retorno.\r\n\r\nAtenciosamente,\r\n\r\n%3\r\nTelefone: %4\r\nEmail: %5")
        .arg(codigo, link.toHtmlEscaped(), u.nome, u.telefone, u.email);
}

QString PreCadastroRegras::InativacaoAssunto(const QString &codigo)
{
    return QStringLiteral("Solicitação de inativação (Contato: %1)").arg(codigo);
}

QString PreCadastroRegras::InativacaoCorpo(const QString &codigo, const Assinatura &u)
{
    return QStringLiteral("Olá.\r\n\r\nVenho solicitar a inativação do contato de código %1, pois já fechamos um negócio com o mesmo."
                          "\r\n\r\nNo aguardo.\r\n\r\nAtenciosamente,\r\n\r\n%2\r\nTelefone: %3\r\nEmail: %4")
        .arg(codigo, u.nome, u.telefone, u.email);
}

QString PreCadastroRegras::PerfilValidar(const PerfilInteresse &p)
{
    // A missing start counts as 0 and a missing end is never exceeded. From 100 to 80 is inverted,
    // 80 to 80 is not, and 100 with an end of 0 is, since 0 is a real limit here.
    const auto invertida = [](const std::optional<double> &inicial, const std::optional<double> &final_) {
        return final_ && inicial.value_or(0) > *final_;
    };
    if (p.interessado.value_or(QString()).trimmed().isEmpty())
        return QStringLiteral("Atenção: O valor do campo 'Interesse' é inválido.\rVerifique para continuar...");
    if (invertida(p.areainicial, p.areafinal))
        return QStringLiteral("Atenção: A área mínima construída\r\né maior que a área máxima. Verifique para continuar...");
    if (invertida(p.areaterinicial, p.areaterfinal))
        return QStringLiteral("Atenção: A área mínima do terreno \r\né maior que a área máxima. Verifique para continuar...");
    if (invertida(p.valorinicial, p.valorfinal))
        return QStringLiteral("Atenção: O valor mínimo do imóvel \r\né maior que o valor máximo. Verifique para continuar...");
    return {};
}

// Run it after PerfilValidar, not before: a minimum of 200 with no maximum passes the check, but
// once the maximum has become 0 the same profile reads as inverted.
void PreCadastroRegras::GravacaoPreparar(PerfilInteresse &p)
{
    for (std::optional<double> *v : {&p.valorinicial, &p.valorfinal, &p.areaterinicial, &p.areaterfinal, &p.areainicial, &p.areafinal})
        if (!*v)
            *v = 0.0;
    for (std::optional<int> *v : {&p.dormitorio, &p.vaga})
        if (!*v)
            *v = 0;
}

QList<QPair<QString, QVariant>> PreCadastroRegras::PerfilNaFicha(const PerfilInteresse &perfil)
{
    // The copy leaves the caller's empty values empty. Once prepared, every optional dereferenced
    // below holds a value; the interest and the property type are not prepared, so they bring
    // their own defaults.
    PerfilInteresse p = perfil;
    GravacaoPreparar(p);
    return {{QStringLiteral("INTERESSADO"), p.interessado.value_or(QString())},
            {QStringLiteral("TIPOIMOVEL"), p.tipoimovel.value_or(QStringLiteral("(Nenhum)"))},
            {QStringLiteral("VALORINICIAL"), *p.valorinicial},
            {QStringLiteral("VALORFINAL"), *p.valorfinal},
            {QStringLiteral("AREAINICIAL"), *p.areainicial},
            {QStringLiteral("AREAFINAL"), *p.areafinal},
            {QStringLiteral("AREATERINICIAL"), *p.areaterinicial},
            {QStringLiteral("AREATERFINAL"), *p.areaterfinal},
            {QStringLiteral("DORMITORIO"), *p.dormitorio}};
}

// An empty optional differs from one holding 0, so comparing a prepared profile with an unprepared
// one reports a change. The profiles decide the result only when leadInativo is exactly "Sim";
// with other text it is true whatever they hold.
bool PreCadastroRegras::PerfilAlterado(const PerfilInteresse &a, const PerfilInteresse &b, const QString &leadInativo)
{
    return a.valorinicial != b.valorinicial || a.valorfinal != b.valorfinal || a.interessado != b.interessado
           || a.tipoimovel != b.tipoimovel || a.vaga != b.vaga || a.dormitorio != b.dormitorio || a.areainicial != b.areainicial
           || a.areafinal != b.areafinal || leadInativo != QLatin1String("Sim");
}
