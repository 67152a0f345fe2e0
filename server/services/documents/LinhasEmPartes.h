#pragma once

#include <QStringList>
#include <QVariantList>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

// A job's rows handed over part by part, in order, from the thread that makes them to the one that
// writes them, so that the writing begins with the first part made. The maker says how many rows
// it will make in all before its first part and ends with Concluir, or with Falhar; a writer that
// fails calls Abandonar, and the maker's next Entregar then throws, so that it stops.
class LinhasEmPartes {
public:
    struct Parte {
        QStringList colunas;
        std::vector<QVariantList> linhas;
    };

    void Prever(std::size_t total);
    void Entregar(Parte parte);
    void Concluir();
    void Falhar(std::exception_ptr erro);

    // The next part, waited for; none once the maker has concluded. The maker's failure is thrown here.
    std::optional<Parte> Proxima();
    // As Proxima, with the parts waiting behind it that have its columns joined to it: a writer
    // that fell behind writes them in fewer, larger statements.
    std::optional<Parte> ProximasJuntas();
    // What the maker foresaw; known once a part has come.
    std::size_t Total() const;
    void Abandonar();

private:
    std::optional<Parte> Tirar(bool juntar);

    mutable std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<Parte> m_partes;
    std::size_t m_total = 0;
    bool m_concluida = false;
    bool m_abandonada = false;
    std::exception_ptr m_erro;
};
