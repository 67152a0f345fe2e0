#include "common/TelasSistema.h"

namespace TelasSistema {

const QList<Tela> &Todas()
{
    // Bands: registers (1-6), parameters (7-20), administration and its reports (21-30; the
    // report templates name 28 for bank slips and 30 for receipts), finance (31-36), further
    // reports and documents (37-42); then the names some forms use besides their menu's.
    static const QList<Tela> telas{
        {1, QStringLiteral("Pré-Cadastro")},
        {2, QStringLiteral("Imóvel")},
        {3, Proprietario},
        {4, QStringLiteral("Inquilino e Comprador")},
        {5, QStringLiteral("Outros")},
        {6, QStringLiteral("Fiador e Avalista")},
        {7, QStringLiteral("Corretor")},
        {8, QStringLiteral("Cadastro de Contrato")},
        {9, QStringLiteral("Subtipo de Imóvel")},
        {10, QStringLiteral("Plano de Contas")},
        {11, QStringLiteral("Parcelamentos")},
        {12, QStringLiteral("Departamentos")},
        {13, QStringLiteral("Bancos")},
        {14, QStringLiteral("Moeda")},
        {15, QStringLiteral("Índices de Reajustes")},
        {16, QStringLiteral("Google Earth")},
        {17, QStringLiteral("Eventos de Locação")},
        {18, QStringLiteral("Empreendimento")},
        {19, QStringLiteral("Veículo de Comunicação")},
        {20, QStringLiteral("Bairros")},
        {21, CentralRelacionamento},
        {22, QStringLiteral("Administração de Locação")},
        {23, QStringLiteral("Administração de Venda")},
        {24, QStringLiteral("Reserva de Imóvel")},
        {25, QStringLiteral("Fila de Corretores")},
        {26, QStringLiteral("Dimob")},
        {27, QStringLiteral("Nota Promissória")},
        {28, QStringLiteral("Boletos bancários")},
        {29, QStringLiteral("Demonstrativo de Repasse")},
        {30, QStringLiteral("Recibos")},
        {31, QStringLiteral("Contas")},
        {32, QStringLiteral("Contas a Receber")},
        {33, QStringLiteral("Contas a Receber em aberto")},
        {34, QStringLiteral("Contas a Pagar")},
        {35, QStringLiteral("Contas a Pagar em aberto")},
        {36, QStringLiteral("Fluxo de Caixa")},
        {37, QStringLiteral("Cheque")},
        {38, QStringLiteral("Recibos Contas a Pagar")},
        {39, QStringLiteral("Enviar Email")},
        {40, QStringLiteral("Relatórios")},
        {41, QStringLiteral("Impressão de Contratos")},
        {42, QStringLiteral("Imposto de Renda")},
        {43, QStringLiteral("Configurar Boleto")},
        {44, QStringLiteral("AnotacaoFinanceiro")},
        {45, QStringLiteral("Empreendimentos")},
        {46, QStringLiteral("ImovelCaracteristica")},
        {47, QStringLiteral("ImovelIndisponibilidade")},
        {48, QStringLiteral("ImovelVisita")},
        {49, QStringLiteral("NotaPromissoria")},
        {50, QStringLiteral("Principal")},
        {51, QStringLiteral("Usuários")},
        {52, QStringLiteral("Veiculo de Comunicacao")},
        {53, QStringLiteral("Arquivo Retorno")},
    };
    return telas;
}

const QList<Faixa> &Faixas()
{
    static const QList<Faixa> faixas{{0, 6}, {6, 20}, {20, 30}, {30, 36}, {36, 42}};
    return faixas;
}

} // namespace TelasSistema
