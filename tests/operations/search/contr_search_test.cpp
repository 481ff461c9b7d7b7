#include "operations/search/contr_search.h"

#include <algorithm>
#include <vector>

#include "operations/operations_test_support.h"

namespace {

// The product list's query, as the quick-search window gives it.
constexpr const char *k_product_query =
    "select p.name from products p inner join store_product_details spd on spd.product_id = p.id "
    "inner join suppliers supp on p.supplier_id = supp.id inner join sizes sz on p.size_id = sz.id";

struct BufferDeleter {
    void operator()(buffer_s *b) const { buffer_free(b); }
};
using BufferPtr = std::unique_ptr<buffer_s, BufferDeleter>;

// A small shop: three suppliers, sizes, colours, segments, seasons, one
// category with one subcategory, and nine products (ABRIGO disabled).
class SearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values "
                 "(1, 'ZARA', 'INDITEX MANGO SAC'), (2, 'MANGO', 'MANGO PERU SA'), "
                 "(3, 'TOPI', 'TOPITOP SA')");
        db_.exec("insert into sizes (id, desc1) values (1, 'T36'), (2, 'T38'), (3, 'XXL')");
        db_.exec("insert into colors (id, desc1) values (1, 'ROJO'), (2, 'AZUL'), (3, 'NEGRO')");
        db_.exec("insert into biz_segments (id, desc1) values (1, 'DAMA JOVEN'), (2, 'CABALLERO')");
        db_.exec("insert into biz_seasons (id, desc1) values (1, 'OTONO'), (2, 'VERANO')");
        db_.exec("insert into biz_lines (line_code, subline_code, name) values "
                 "('01', '00', 'POLOS'), ('01', '01', 'MANGA CORTA')");
        // name, supplier, size, colour, segment, season, category, subcategory, enable
        db_.exec("insert into products (natural_key, name, supplier_id, size_id, color_id, "
                 "segment_id, season_id, category_id, subcategory_id, enable) values "
                 "('P1', 'POLO ZARA BASICO', 3, 1, 1, 2, 2, 1, 1, 1),"
                 "('P2', 'BLUSA', 1, 1, 2, 1, 1, 0, 0, 1),"
                 "('P3', 'FALDA JOVEN', 1, 2, 2, 1, 1, 0, 0, 1),"
                 "('P4', 'CASACA ZAFIRO', 1, 2, 3, 2, 2, 0, 0, 1),"
                 "('P5', 'CAMISA', 2, 1, 1, 2, 2, 0, 0, 1),"
                 "('P6', '100% ALGODON POLO', 3, 2, 3, 2, 2, 1, 1, 1),"
                 "('P7', '1000 ALGODON POLO', 3, 2, 3, 2, 2, 1, 1, 1),"
                 "('P8', 'POLO_ESPECIAL', 3, 2, 3, 2, 2, 1, 1, 1),"
                 "('P9', 'ABRIGO', 3, 3, 3, 2, 2, 0, 0, 0)");
        db_.exec("insert into store_product_details (store_id, product_id, product_natural_key) "
                 "select 1, id, natural_key from products");
    }
    void TearDown() override { recordset_free(rs_); }

    // The names the search lists, sorted; "<no query>" when nothing ran.
    std::vector<std::string> search(const char *typed, const char *query = k_product_query,
                                    buffer_t subset = nullptr) {
        recordset_free(rs_);
        rs_ = nullptr;
        result_ = contr_search_great_search(db_.conn(), query, typed, &rs_, subset);
        if (rs_ == nullptr) return {"<no query>"};
        std::vector<std::string> names;
        for (record_t row = recordset_first(rs_); row != nullptr; row = recordset_movenext(rs_))
            names.emplace_back(record_column_value(row, 1));
        std::sort(names.begin(), names.end());
        return names;
    }

    using Names = std::vector<std::string>;
    TestDatabase db_{TestDatabase::Contents::Seeded};
    recordset_t rs_ = nullptr;
    int result_ = -1;
};

TEST_F(SearchTest, WordsAreRankedByCategoryWeightAndProductCount) {
    const struct {
        const char *typed;
        Names names;
    } cases[] = {
        // A supplier's code outweighs the same word in product names.
        {"ZARA", {"BLUSA", "CASACA ZAFIRO", "FALDA JOVEN"}},
        // AZUL and ROJO dress two products each: the first typed takes the colour.
        {"AZUL ROJO", {"BLUSA", "FALDA JOVEN"}},
        {"ROJO AZUL", {"CAMISA", "POLO ZARA BASICO"}},
        // NEGRO dresses more (enabled) products than ROJO, whatever the order.
        {"ROJO NEGRO",
         {"100% ALGODON POLO", "1000 ALGODON POLO", "CASACA ZAFIRO", "POLO_ESPECIAL"}},
        // ZARA has more products than MANGO; MANGO then names ZARA's company.
        {"MANGO ZARA", {"BLUSA", "CASACA ZAFIRO", "FALDA JOVEN"}},
        // ZA also names ZARA, but a supplier category takes one word per search:
        // ZA falls to the names.
        {"ZARA MANGO ZA", {"CASACA ZAFIRO"}},
        // Category first, then the colour within it.
        {"negro polos", {"100% ALGODON POLO", "1000 ALGODON POLO", "POLO_ESPECIAL"}},
        // Segment, season, then the segment again for JOVEN (not the name FALDA JOVEN).
        {"DAMA OTONO JOVEN", {"BLUSA", "FALDA JOVEN"}},
        // A size counts disabled products too.
        {"XXL", {"ABRIGO"}},
        // A word matched nowhere else falls to the name, within the earlier matches.
        {"  TOPI   ALGODON ", {"100% ALGODON POLO", "1000 ALGODON POLO"}},
        // Unmatched words are dropped; matched ones still filter.
        {"ZARA QWERTY", {"BLUSA", "CASACA ZAFIRO", "FALDA JOVEN"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(search(c.typed), c.names);
        EXPECT_EQ(result_, 1);
    }
}

TEST_F(SearchTest, HostileWordsMatchLiterally) {
    const struct {
        const char *typed;
        Names names;
    } cases[] = {
        {"100%", {"100% ALGODON POLO"}},
        {"%", {"100% ALGODON POLO"}},
        {"_", {"POLO_ESPECIAL"}},
        {"O_E", {"POLO_ESPECIAL"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(search(c.typed), c.names);
    }
    for (const char *typed :
         {"x');delete from products;--", "'or'1'='1", "FID PWORD_SEARCH", "\\", "%'"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(search(typed), Names{"<no query>"});
        EXPECT_EQ(result_, 0);
    }
    EXPECT_EQ(db_.scalar("select count(*) from products"), "9");
}

TEST_F(SearchTest, UnknownWordsRunNoQueryAndLeaveTheCallersPlacesAlone) {
    recordset_t earlier = recordset_alloc();
    recordset_t rs = earlier;
    BufferPtr subset(buffer_alloc(DEFAULT_ARRAY_SIZE));
    buffer_append_string(subset.get(), "earlier");
    buffer_append_space(subset.get(), 1);
    EXPECT_EQ(
        contr_search_great_search(db_.conn(), k_product_query, "QWERTY ASDF", &rs, subset.get()),
        0);
    EXPECT_EQ(rs, earlier);
    EXPECT_STREQ(buffer_ptr(subset.get()), "earlier");
    recordset_free(earlier);
}

TEST_F(SearchTest, NoWordsListEverythingAndEmptyTheSubset) {
    BufferPtr subset(buffer_alloc(DEFAULT_ARRAY_SIZE));
    for (const char *typed : {static_cast<const char *>(nullptr), "", "    "}) {
        SCOPED_TRACE(typed ? typed : "null");
        search("NEGRO", k_product_query, subset.get());
        ASSERT_NE(buffer_len(subset.get()), 0u);
        EXPECT_EQ(search(typed, k_product_query, subset.get()).size(), 9u);
        EXPECT_EQ(result_, 1);
        EXPECT_EQ(buffer_len(subset.get()), 0u) << "the earlier words select nothing now";
    }
}

TEST_F(SearchTest, SubsetQueryGivesTheSelectedProductsAndReplacesTheBuffer) {
    BufferPtr subset(buffer_alloc(DEFAULT_ARRAY_SIZE));
    buffer_append_string(subset.get(), "earlier text");
    buffer_append_space(subset.get(), 1);
    search("NEGRO TOPI", k_product_query, subset.get());
    const std::string text = buffer_ptr(subset.get());
    EXPECT_EQ(db_.scalar("select group_concat(name) from (select name from products where id in (" +
                         text + ") order by id)"),
              "100% ALGODON POLO,1000 ALGODON POLO,POLO_ESPECIAL");
}

TEST_F(SearchTest, LargeSelectionsNarrowAsSmallOnesDo) {
    // 2,100 more TOPI products, one in seven named LOTE ESPECIAL: TOPI alone
    // selects more products than are ever listed id by id.
    db_.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2100) "
             "insert into products (natural_key, name, supplier_id, size_id, color_id) "
             "select 'L' || i, case when i % 7 = 0 then 'LOTE ESPECIAL' else 'LOTE' end, 3, 1, 3 "
             "from n");
    db_.exec("insert into store_product_details (store_id, product_id) "
             "select 1, id from products where natural_key like 'L%'");
    BufferPtr subset(buffer_alloc(DEFAULT_ARRAY_SIZE));
    std::vector<std::string> names = search("ESPECIAL TOPI", k_product_query, subset.get());
    EXPECT_EQ(names.size(), 301u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "POLO_ESPECIAL"), 1);
    EXPECT_EQ(db_.scalar("select count(distinct id) from products where id in (" +
                         std::string(buffer_ptr(subset.get())) + ")"),
              "301");
    EXPECT_EQ(search("TOPI ROJO"), Names{"POLO ZARA BASICO"});
}

TEST_F(SearchTest, CallersConditionsAreKept) {
    db_.exec("update products set consigned = 1 where name = 'CASACA ZAFIRO'");
    db_.exec("update store_product_details set enable = 0 where product_natural_key = 'P2'");
    const std::string with_where = std::string(k_product_query) + " where p.consigned=0";
    EXPECT_EQ(search("ZARA", with_where.c_str()), Names{"FALDA JOVEN"});
    EXPECT_EQ(search("ZARA"), (Names{"CASACA ZAFIRO", "FALDA JOVEN"}));
}

TEST_F(SearchTest, RowsComeInSupplierProductAndSizeOrder) {
    search("POLO");
    std::vector<std::string> names;
    for (record_t row = recordset_first(rs_); row != nullptr; row = recordset_movenext(rs_))
        names.emplace_back(record_column_value(row, 1));
    EXPECT_EQ(names, (Names{"POLO ZARA BASICO", "100% ALGODON POLO", "1000 ALGODON POLO",
                            "POLO_ESPECIAL"}));
}

} // namespace
