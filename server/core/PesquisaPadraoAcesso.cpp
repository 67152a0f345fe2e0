/*
 * Turns the rights of the session's user into narrowing options for the person search and has
 * DireitosLeitura rewrite the client's statement with them.
 */
#include "server/core/PesquisaPadraoAcesso.h"

#include "server/core/DireitosLeitura.h"
#include "server/core/DireitosSessao.h"

namespace PesquisaPadraoAcesso {

bool Regida(const QString &provider)
{
    return provider.compare(QLatin1String("dspPesquisaPadrao"), Qt::CaseInsensitive) == 0;
}

QString Consulta(const QString &sql, DatabaseKind tipo)
{
    const DireitosUsuario &direitos = DireitosSessao::Atuais();
    DireitosLeitura::Estreitamento estreitamento;
    estreitamento.telasSemDireitoVazias = true;
    estreitamento.proprietariosSemAcessoComoUsuario = true;
    // Leads: his own and those of no broker.
    if (!direitos.administrador)
        estreitamento.adicionais.insert(QStringLiteral("precadastros"),
                                        direitos.corretorId > 0
                                            ? QStringLiteral("corretor_id = %1 OR corretor_id IS NULL").arg(direitos.corretorId)
                                            : QStringLiteral("corretor_id IS NULL"));
    return DireitosLeitura::Consulta(sql, tipo, direitos, estreitamento);
}

} // namespace PesquisaPadraoAcesso
