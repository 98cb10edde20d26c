/*
 * Sets the sixel policy if the request says always or never, leaving it alone otherwise, then
 * loads the file and prints it.
 */
#include "tools/quill-plot/ImageShow.hpp"

#include "ext/PictureExt.hpp"
#include "platform/imagefiles/ImageFile.hpp"
#include "platform/imageterm/SixelPolicy.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

void show_image(const Request& r) {
  using quillgraph::KeywordSet;
  if (r.sixel == "always") imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  if (r.sixel == "never") imageterm::set_sixel_policy(imageterm::SixelPolicy::never);
  const auto image = colors::load_image(r.image);
  // At most the columns asked for; the terminal's width otherwise.
  const std::optional<std::int64_t> width = plot_width(r);
  // plot_width() gives nothing both for auto and for no --width, so no keyword is passed then.
  if (width)
    quillgraph::imshow(image, KeywordSet{{"width", *width}});
  else
    quillgraph::imshow(image);
}

}  // namespace quillplot
