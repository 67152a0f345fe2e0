#pragma once

#include <QList>
#include <QString>

// The screens that carry rights (usuario_telas): every name the client's gates, menus, report
// runner and usage log use, with the id a new database gives it. The users grid shades the ids in
// five bands (TelasFaixas); a database keeps the ids it already has.
namespace TelasSistema {

struct Tela {
    int id;
    QString nome;
};

const QList<Tela> &Todas();

// The shaded bands of ids: an id above `inicio` and not above `termino`.
struct Faixa {
    int inicio;
    int termino;
};
const QList<Faixa> &Faixas();

// Names used in more than one place (the client's gates and the server's rights).
inline const QString PreCadastro = QStringLiteral("Pré-Cadastro");
inline const QString Imovel = QStringLiteral("Imóvel");
inline const QString Proprietario = QStringLiteral("Proprietário");
inline const QString InquilinoComprador = QStringLiteral("Inquilino e Comprador");
inline const QString Outros = QStringLiteral("Outros");
inline const QString FiadorAvalista = QStringLiteral("Fiador e Avalista");
inline const QString Corretor = QStringLiteral("Corretor");
inline const QString CadastroContrato = QStringLiteral("Cadastro de Contrato");
inline const QString SubtipoImovel = QStringLiteral("Subtipo de Imóvel");
inline const QString PlanoContas = QStringLiteral("Plano de Contas");
inline const QString Parcelamentos = QStringLiteral("Parcelamentos");
inline const QString IndicesReajustes = QStringLiteral("Índices de Reajustes");
inline const QString EventosLocacao = QStringLiteral("Eventos de Locação");
inline const QString Empreendimento = QStringLiteral("Empreendimento");
inline const QString VeiculoComunicacao = QStringLiteral("Veículo de Comunicação");
inline const QString Bairros = QStringLiteral("Bairros");
inline const QString CentralRelacionamento = QStringLiteral("Central de Relacionamento");
inline const QString AdministracaoLocacao = QStringLiteral("Administração de Locação");
inline const QString AdministracaoVenda = QStringLiteral("Administração de Venda");
inline const QString ReservaImovel = QStringLiteral("Reserva de Imóvel");
inline const QString FilaCorretores = QStringLiteral("Fila de Corretores");
inline const QString Dimob = QStringLiteral("Dimob");
inline const QString NotaPromissoria = QStringLiteral("Nota Promissória");
inline const QString BoletosBancarios = QStringLiteral("Boletos bancários");
inline const QString DemonstrativoRepasse = QStringLiteral("Demonstrativo de Repasse");
inline const QString Recibos = QStringLiteral("Recibos");
inline const QString Contas = QStringLiteral("Contas");
inline const QString ContasReceber = QStringLiteral("Contas a Receber");
inline const QString ContasReceberAberto = QStringLiteral("Contas a Receber em aberto");
inline const QString ContasPagar = QStringLiteral("Contas a Pagar");
inline const QString ContasPagarAberto = QStringLiteral("Contas a Pagar em aberto");
inline const QString FluxoCaixa = QStringLiteral("Fluxo de Caixa");
inline const QString Cheque = QStringLiteral("Cheque");
inline const QString ImpressaoContratos = QStringLiteral("Impressão de Contratos");
inline const QString EnviarEmail = QStringLiteral("Enviar Email");
inline const QString ImpostoRenda = QStringLiteral("Imposto de Renda");
inline const QString ImovelCaracteristica = QStringLiteral("ImovelCaracteristica");
inline const QString ImovelIndisponibilidade = QStringLiteral("ImovelIndisponibilidade");
inline const QString ImovelVisita = QStringLiteral("ImovelVisita");
inline const QString Usuarios = QStringLiteral("Usuários");

} // namespace TelasSistema
