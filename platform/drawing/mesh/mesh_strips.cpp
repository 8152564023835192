// Walking a mesh's quads into triangle strips.

#include "platform/drawing/mesh/mesh_strips.h"

namespace vgp {

namespace {

class StripWalk {
 public:
  StripWalk(const MeshQuadView& mesh, MeshStrips& out) : mesh_(mesh), out_(out) {}

  void Run() {
    const size_t count = mesh_.quads.size();
    const size_t columns = static_cast<size_t>(mesh_.columns);
    for (size_t k = 0; k < count; ++k) {
      if (k % columns == 0) Close();
      const MeshQuad& quad = mesh_.quads[k];
      if (!quad.shown) {
        Close();
        continue;
      }
      if (!open_) {
        out_.starts.push_back(static_cast<uint32_t>(out_.vertices.size()));
        open_ = true;
      }
      last_ = k;
      const bool even = (k / columns) % 2 == 0;
      Pair(k, even ? 0 : 3, even ? 3 : 0, true);
    }
    if (open_) {
      // The very last quad closes with its own corners.
      const bool even = (last_ / columns) % 2 == 0;
      Pair(last_, even ? 1 : 2, even ? 2 : 1, false);
      open_ = false;
    }
  }

 private:
  void Add(const MeshQuad& quad, int corner) {
    out_.vertices.push_back(
        {static_cast<float>(quad.corners[corner][0]), static_cast<float>(quad.corners[corner][1]), quad.colour});
  }
  // The first corner from the quad, the second from the quad below when asked
  // and shown, else from the quad.
  void Pair(size_t k, int first, int second, bool fromBelow) {
    const MeshQuad& quad = mesh_.quads[k];
    Add(quad, first);
    const size_t below = k + static_cast<size_t>(mesh_.columns);
    if (fromBelow && below < mesh_.quads.size() && mesh_.quads[below].shown) {
      Add(mesh_.quads[below], second);
    } else {
      Add(quad, second);
    }
  }
  void Close() {
    if (!open_) return;
    const bool even = (last_ / static_cast<size_t>(mesh_.columns)) % 2 == 0;
    Pair(last_, even ? 1 : 2, even ? 2 : 1, true);
    open_ = false;
  }

  const MeshQuadView& mesh_;
  MeshStrips& out_;
  bool open_ = false;
  size_t last_ = 0;
};

}  // namespace

void BuildMeshStrips(const MeshQuadView& mesh, MeshStrips& out) {
  out.vertices.clear();
  out.starts.clear();
  if (mesh.columns <= 0) return;
  StripWalk(mesh, out).Run();
}

}  // namespace vgp
