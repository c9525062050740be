/*
 * Small body trees are built in code and queried by id, by name and by collecting end bodies,
 * names, vertices or a separate copy of the tree. A body's id is also its index in the model's
 * array, so expected results are written as bodies[id]. End bodies are appended to the caller's
 * list, while the vertex array and the body object list are replaced. Renaming a body directly
 * requires invalidateLookups before the new name is looked up. There is no fixture class, so a
 * test that provokes a message clears ztStatus itself.
 */
#include "model/ZaModel.h"

#include "ZaModelFixtures.h"
#include "model/ZaBodyObjList.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using fixtures::ids;

std::vector<std::string> names(const std::set<ZtStr> &set) {
  std::vector<std::string> out;
  for (const ZtStr &s : set)
    out.push_back(s.cStr());
  return out;
}

/// root - a(1) - {b(2) - d(4), c(3)}; e(5) under the root; b and e share a
/// name.
void tree(ZaModel &m) {
  fixtures::addBodies(
      m,
      {{1, 0, "a"}, {2, 1, "twin"}, {3, 1, "c"}, {4, 2, "d"}, {5, 0, "twin"}});
}

TEST(ZaModelLookupsTest, CountsAndIds) {
  ZaModel m;
  EXPECT_TRUE(m.isEmpty());
  EXPECT_EQ(m.bodyCount(), 0);
  m.createRootBody();
  EXPECT_FALSE(m.isEmpty());
  // The root makes the model non-empty but is not counted.
  EXPECT_EQ(m.bodyCount(), 0);
  m.createBody(3, 0, "x", coordSystemIdentity);
  EXPECT_EQ(m.bodyCount(), 1);
  // These ids cover a negative value, the gaps below body 3, the next id above it and one far out
  // of range.
  for (int id : {-1, 1, 2, 4, 1 << 30})
    EXPECT_EQ(m.bodyById(id), nullptr) << id;
  EXPECT_EQ(m.bodyById(3), m.bodies[3]);
}

TEST(ZaModelLookupsTest, BodyByNameTakesTheLowestIdExactly) {
  ZaModel m;
  tree(m);
  EXPECT_EQ(m.bodyByName("ReferenceSystemZero"), m.bodies[0]);
  EXPECT_EQ(m.bodyByName("twin"), m.bodies[2]);
  EXPECT_EQ(m.bodyByName("Twin"), nullptr);
  EXPECT_EQ(m.bodyByName("twi"), nullptr);
  EXPECT_EQ(m.bodyByName(nullptr), nullptr);

  m.createBody(6, 0, nullptr, coordSystemIdentity);
  EXPECT_EQ(m.bodyByName(nullptr), m.bodies[6]); // null counts as ""
  EXPECT_EQ(m.bodyByName(""), m.bodies[6]);

  m.bodies[2]->setName("renamed"); // a direct change, announced
  m.invalidateLookups();
  EXPECT_EQ(m.bodyByName("twin"), m.bodies[5]);
  EXPECT_EQ(m.bodyByName("renamed"), m.bodies[2]);
  m.bodies[5]->setName("moved"); // unannounced: the hit is checked
  // The earlier lookup found body 5 under this name. Its current name no longer matches, so the
  // result is null and not the wrong body.
  EXPECT_EQ(m.bodyByName("twin"), nullptr);

  ZaModel copy(m);
  // The copy must answer with its own body, not with a pointer into the source model.
  EXPECT_EQ(copy.bodyByName("renamed"), copy.bodies[2]);
}

TEST(ZaModelLookupsTest, CollectEndBodies) {
  ZaModel m;
  ZtList<ZaBody *> none;
  m.collectEndBodies(none);
  EXPECT_EQ(none.count(), 0);

  m.createRootBody();
  ZtList<ZaBody *> rootOnly;
  m.collectEndBodies(rootOnly);
  EXPECT_EQ(ids(rootOnly), std::vector<int>{0});

  ZaModel chain;
  fixtures::addBodies(chain, {{1, 0, "A"}, {2, 1, "B"}});
  ZtList<ZaBody *> ends;
  chain.collectEndBodies(ends);
  EXPECT_EQ(ids(ends), std::vector<int>{2});

  ZaModel t;
  tree(t);
  ZtList<ZaBody *> all, below;
  all.append(t.bodies[0]); // appended after what the list holds
  t.collectEndBodies(all);
  // The walk goes depth first: 1, 2 and 4, then 3, then 5. The leading 0 is the entry the list
  // already held.
  EXPECT_EQ(ids(all), (std::vector<int>{0, 4, 3, 5}));
  t.collectEndBodies(below, t.bodies[1]);
  EXPECT_EQ(ids(below), (std::vector<int>{4, 3}));
  ZtList<ZaBody *> leaf;
  t.collectEndBodies(leaf, t.bodies[3]);
  // A start body without children is itself the end body.
  EXPECT_EQ(ids(leaf), std::vector<int>{3});
}

TEST(ZaModelLookupsTest, CollectBodyNames) {
  ZaModel m;
  std::set<ZtStr> empty;
  m.collectBodyNames(empty);
  EXPECT_TRUE(empty.empty());

  tree(m);
  std::set<ZtStr> all, below;
  m.collectBodyNames(all);
  // Five bodies give four names because the set merges the twins. The root's name is left out
  // unless the root is passed as the start, as further down.
  EXPECT_EQ(names(all), (std::vector<std::string>{"a", "c", "d", "twin"}));
  m.collectBodyNames(below, m.bodies[2]);
  EXPECT_EQ(names(below), (std::vector<std::string>{"d", "twin"}));
  std::set<ZtStr> withRoot;
  m.collectBodyNames(withRoot, m.bodies[0]);
  EXPECT_EQ(withRoot.count(ZtStr("ReferenceSystemZero")), 1u);
}

TEST(ZaModelLookupsTest, ToBodyObjectsCopiesTheTree) {
  ZaModel m;
  tree(m);
  m.bodies[4]->setTransform(fixtures::translation(0, 0, 4));
  ZaBodyObjList list;
  m.toBodyObjects(list);
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(list.nodes.count(), 6);
  EXPECT_EQ(list.nodeCount, 6);
  ZaBodyObj *d = list.nodes[4];
  EXPECT_NE(static_cast<void *>(d), static_cast<void *>(m.bodies[4]));
  EXPECT_STREQ(d->name().cStr(), "d");
  EXPECT_TRUE(d->transform() == fixtures::translation(0, 0, 4));
  EXPECT_EQ(d->parent(), list.nodes[2]);
  EXPECT_EQ(list.nodes[0]->childCount(), 2);

  ZaModel broken;
  fixtures::addBodies(broken, {{1, 0, "a"}, {3, 9, "lost"}});
  // Slot 2 is a gap and slot 4 is null, yet the only message concerns body 3, so empty slots are
  // passed over.
  broken.bodies.setSize(5);
  broken.bodies[4] = nullptr;
  broken.toBodyObjects(list);
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_EQ(fixtures::messages(),
            std::vector<std::string>{
                "Could not find parent body 9 for child body 3."});
  // The list still held the six nodes of the first conversion; a failed one leaves it empty.
  EXPECT_EQ(list.nodes.count(), 0);
  ztStatus.clear();
}

TEST(ZaModelLookupsTest, VerticesInElementOrder) {
  ZaModel m;
  fixtures::addBodies(m, {{1, 0, "a"}});
  auto *flexible = new ZaFlexiblePolygon();
  flexible->vertices.resize(3);
  m.flexiblePolygons.setSize(1);
  m.flexiblePolygons[0] = flexible;
  // The flexible polygon has three vertices, but neither the count nor the collection includes
  // them.
  EXPECT_EQ(m.vertexCount(), 0);
  ZtDArray<ZaVertex *> vertices(2, nullptr);
  m.collectVertices(vertices);
  EXPECT_EQ(vertices.count(), 0);

  // The mesh is added before the polygon but collected after it: the order goes by kind of
  // element, not by time of adding. The total is 2 + 1 + 3 + 1 = 7.
  ZaTMesh *mesh = m.addTMesh(1, fixtures::mesh(1, 0, 3));
  ZaPolygon *p = m.addPolygon(1, fixtures::polygon(1, 0, 2));
  ZaTexturedPolygon texturedSource;
  texturedSource.setVertices(fixtures::polygon(1, 0, 1).vertices);
  ZaTexturedPolygon *t = m.addTexturedPolygon(1, texturedSource);
  ZaTexturedTMesh texturedMesh;
  // Only the ZaTMesh part is assigned; what the textured mesh adds keeps its initial state.
  static_cast<ZaTMesh &>(texturedMesh) = fixtures::mesh(1, 0, 1);
  ZaTexturedTMesh *tm = m.addTexturedTMesh(1, texturedMesh);
  EXPECT_EQ(m.vertexCount(), 7);
  m.collectVertices(vertices);
  // Addresses are compared because the x values repeat from element to element and could not tell
  // the vertices apart.
  EXPECT_EQ(std::vector<ZaVertex *>(vertices.begin(), vertices.end()),
            (std::vector<ZaVertex *>{&p->vertices[0], &p->vertices[1],
                                     &t->vertices[0], &mesh->vertices[0],
                                     &mesh->vertices[1], &mesh->vertices[2],
                                     &tm->vertices[0]}));
}

} // namespace
