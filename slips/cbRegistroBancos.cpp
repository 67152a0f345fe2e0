#include "slips/cbRegistroBancos.h"

#include "slips/cbCob237.h"

namespace {

template<class Driver>
std::unique_ptr<TcbBancoDriver> criar()
{
    return std::make_unique<Driver>();
}

// One line per bank, by code.
constexpr BancoRegistrado bancos[] = {
    {u"237", criar<TcbBanco237>},
};

} // namespace

std::span<const BancoRegistrado> BancosRegistrados()
{
    return bancos;
}

const BancoRegistrado *BancoRegistradoPorCodigo(QStringView codigo)
{
    for (const BancoRegistrado &banco : bancos)
        if (codigo == QStringView(banco.codigo))
            return &banco;
    return nullptr;
}
