#pragma once
// The form number list of one kind of declaration form (C or VAT 47, by handover().isVat47):
// add, edit and delete of single numbers and the generation of a book, on the master list base.
#include "masterbase.h"

class QButtonGroup;

// The list and entry screens' row of one kind.
MasterDef formListDef(bool vat47);

class formlist : public MasterListBase {
    Q_OBJECT
public:
    explicit formlist(QWidget* parent = nullptr);
    bool vat47() const { return m_vat47; }
    // 1 form number, 2 book number, 3 receipt date; lists again.
    int orderBy() const;
    void setOrderBy(int order);
    // "Generate Book".
    void generateBook();

protected:
    void rowChanged() override;
    bool mayEdit() override;
    bool mayDelete() override;
    QString listQuery() const override;
    void handOverMore(bool add) override;
    void deleteOwn() override;
    QString entryScreen() const override { return QStringLiteral("forms\\invr\\formlistadd"); }

private:
    bool editable() const;
    bool deletable() const;
    bool m_vat47 = false;
    QButtonGroup* m_order = nullptr;
};

// Registers the form book and bill feeding screens at forms\invr\<name>.
void registerFormBookScreens();
