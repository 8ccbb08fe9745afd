#pragma once
// The order-linked challan line of companies that keep stamps: the order-linked line with the
// party's stamp list; the line also stores its stamp and its fold.
#include "invshowprdsipadd.h"

class invshowprdsipadd_stamp : public invshowprdsipadd {
    Q_OBJECT
public:
    explicit invshowprdsipadd_stamp(QWidget* parent = nullptr);

protected:
    void completeLine(OrderLine& l) const override;
};
