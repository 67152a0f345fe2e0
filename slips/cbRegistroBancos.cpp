#include "slips/cbRegistroBancos.h"

#include "slips/cbCob001.h"
#include "slips/cbCob021.h"
#include "slips/cbCob027.h"
#include "slips/cbCob033.h"
#include "slips/cbCob041.h"
#include "slips/cbCob070.h"
#include "slips/cbCob085.h"
#include "slips/cbCob097.h"
#include "slips/cbCob389.h"
#include "slips/cbCob104.h"
#include "slips/cbCob151.h"
#include "slips/cbCob237.h"
#include "slips/cbCob341.h"
#include "slips/cbCob347.h"
#include "slips/cbCob745.h"
#include "slips/cbCob748.h"
#include "slips/cbCob756.h"
#include "slips/cbCob399.h"
#include "slips/cbCob409.h"
#include "slips/cbCob422.h"
#include "slips/cbCob356.h"

namespace {

template<class Driver>
std::unique_ptr<TcbBancoDriver> criar()
{
    return std::make_unique<Driver>();
}

// One line per bank, by code.
constexpr BancoRegistrado bancos[] = {
    {u"001", criar<TcbBanco001>},
    {u"021", criar<TcbBanco021>},
    {u"027", criar<TcbBanco027>},
    {u"033", criar<TcbBanco033>},
    {u"041", criar<TcbBanco041>},
    {u"070", criar<TcbBanco070>},
    {u"085", criar<TcbBanco085>},
    {u"097", criar<TcbBanco097>},
    {u"389", criar<TcbBanco389>},
    {u"104", criar<TcbBanco104>},
    {u"151", criar<TcbBanco151>},
    {u"237", criar<TcbBanco237>},
    {u"341", criar<TcbBanco341>},
    {u"347", criar<TcbBanco347>},
    {u"745", criar<TcbBanco745>},
    {u"748", criar<TcbBanco748>},
    {u"756", criar<TcbBanco756>},
    {u"399", criar<TcbBanco399>},
    {u"409", criar<TcbBanco409>},
    {u"422", criar<TcbBanco422>},
    {u"356", criar<TcbBanco356>},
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
