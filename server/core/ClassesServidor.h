#pragma once

class ServerClassRegistry;

// The server classes the clients call, in the container's order (TDMC, TDMA, TDM, TDMF, TDMO,
// TDMR, TServidorUtils, TServidorConfiguracao, TTransacao, TServidorVenda, TServidorIR,
// TServidorEventoLocacao, TServidorUsuario, TServidorLocacao, TServidorRelatorioRepasse,
// TServidorRelatorioRecibo, TServidorRelatorioBoleto, TServidorRelatorioDimob, TServidorCadastro,
// TServidorCorretor, TServidorImovel, TServidorPreCadastro, TServidorContaReceberPagar,
// TServidorContaReceber, TServidorContaPagar, TServidorContaCorrente,
// TServidorContaCorrenteLancamento, TServidorFluxoCaixa, TServidorAtualizarRecebimento,
// TServidorClienteArea, TServidorBairro, TServidorNotificacoes, TServidorVeiculoComunicacao,
// TServidorRedes, TServidorProprietario, TDMRedes). Each is added to registrarClassesServidor as
// it is built; one not yet there answers "Classe remota não encontrada".
void registrarClassesServidor(ServerClassRegistry &registro);
