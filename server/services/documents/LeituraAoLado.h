#pragma once

#include "platform/data/Connection.h"

#include <future>
#include <utility>

// `ler`(connection) on a connection of its own to the database of `parametros`, on a thread beside
// the caller's, for a job's reads that need not wait for one another. Outside any transaction, as a
// job's reads are: each statement reads what is committed. What `ler` gives, or throws, comes with get().
template <typename Ler>
auto LeituraAoLado(ConnectionSettings parametros, Ler ler)
{
    return std::async(std::launch::async, [parametros = std::move(parametros), ler = std::move(ler)] {
        Connection conexao(parametros);
        conexao.open();
        return ler(conexao);
    });
}
