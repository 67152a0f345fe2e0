/*
 * Copies a lead's columns into a new tenant/buyer row, has the server hand over what hangs on the
 * lead, then deletes the lead, all inside one transaction. Campos lists the columns, abrirLinha
 * opens local data sets over the modules' providers, and Migrar runs the steps in their required
 * order. The new id is obtained first, because the row, the transfers and the return value all use
 * it. An error raised inside is kept aside and thrown again once the transaction wrapper has
 * ended.
 */
#include "client/people/PreCadastroMigracao.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <exception>

namespace PreCadastroMigracao {

namespace {

// A data set of its own over the provider of a module's data set, one row by id: the module's data
// set may be an open form's.
void abrirLinha(ClientDataSet &ds, ModuloDados &modulo, const QString &dataSet, const QString &tabela, qint32 id)
{
    ds.setProvider(&modulo.conexao(), modulo.dataSet(dataSet).providerName());
    ds.setCommandText(QStringLiteral("SELECT * FROM %1 WHERE id = :ID").arg(tabela));
    ds.setParam(QStringLiteral("ID"), id);
    ds.open();
}

} // namespace

const QStringList &Campos()
{
    static const QStringList campos{"NOMERAZAO", "APELIDOFANTASIA", "TIPOTELEFONE1", "TIPOTELEFONE2", "TIPOTELEFONE3", "TELEFONE1",
                                    "TELEFONE2", "TELEFONE3", "EMAIL1", "EMAIL2", "SEXO", "TFJ", "INATIVO", "RECADO", "ENDERECO", "NUMERO",
                                    "COMPLEMENTO", "CEP", "BAIRRO", "CIDADE", "UF", "CPFCNPJ", "RGIE", "DATANASCIMENTO", "CORRETOR_ID",
                                    "VEICULOCOMUNICACAO_ID"};
    return campos;
}

qint32 Migrar(TSM &sm, ModulosCliente &modulos, const ClientDataSet &lead)
{
    const qint32 precadastroId = lead.value(QStringLiteral("ID")).toInt();
    const qint32 novoId = qint32(sm.Utils().ObterId(QStringLiteral("inquilinocompradors")));
    ClientDataSet inquilino, origem;
    // The transaction wrapper cancels on any error and stops silently; the user must still learn why
    // the lead stayed, in the server's words.
    std::exception_ptr falha;
    const auto trabalho = [&] {
        // The id -1 is meant to match no row: the set opens empty but with the table's columns,
        // ready for the append.
        abrirLinha(inquilino, modulos.DMC(), QStringLiteral("cdsInquilinoComprador"), QStringLiteral("inquilinocompradors"), -1);
        inquilino.append();
        inquilino.setValue(QStringLiteral("ID"), novoId);
        // A column missing on either side is skipped, so the two tables need not have the same
        // structure.
        for (const QString &campo : Campos())
            if (inquilino.fieldIndex(campo) >= 0 && lead.fieldIndex(campo) >= 0)
                inquilino.setValue(campo, lead.value(campo));
        inquilino.post();
        // Applied before the transfers, so the new row already exists in the transaction when
        // notes, reservations and entries are pointed at its id.
        DataSetAplicar(inquilino, QStringLiteral("Não foi possível gravar o Inquilino & Comprador."));
        sm.PreCadastro().TransferirAnotacao(precadastroId, novoId);
        sm.PreCadastro().TransferirReserva(precadastroId, novoId);
        sm.PreCadastro().TransferirFinanceiro(precadastroId, novoId);
        // The lead is read again into a local set, as the caller's row is const. It goes last,
        // after its dependents have moved; if the row is already gone, the deletion is skipped and
        // the migration still completes.
        abrirLinha(origem, modulos.DMC(), QStringLiteral("cdsPreCadastro"), QStringLiteral("precadastros"), precadastroId);
        if (!origem.isEmpty()) {
            origem.deleteRecord();
            DataSetAplicar(origem, QStringLiteral("Não foi possível excluir o Pré-Cadastro."));
        }
    };
    try {
        ExecutarEmTransacao(sm, [&] {
            try {
                trabalho();
            } catch (const SilentAbort &) {
                throw;
            } catch (...) {
                falha = std::current_exception();
                throw;
            }
        });
    } catch (const SilentAbort &) {
        // A stored failure wins over the wrapper's silent stop. With none stored, the stop was
        // itself a SilentAbort and goes on as it came.
        if (falha)
            std::rethrow_exception(falha);
        throw;
    }
    return novoId;
}

} // namespace PreCadastroMigracao
