// A change file is <changes> with one element per change, applied in order. Each names an
// object of the form (a widget, layout, spacer, action or action group) by its object name:
//   <remove name="X"/>                   X goes, with its layout cell and every addaction or
//                                        zorder entry that names it
//   <replace name="X">object</replace>   X gives way to the object given, in X's place
//   <insert after="X">objects</insert>   the objects given follow X (X's cell, in a layout)
//   <set name="X">properties</set>       each property given replaces X's own of that name in
//                                        place, or follows X's other properties
//   <actions name="X">addactions</actions>  the menu or tool bar X holds the entries given
// A name the form does not hold, or holds twice, stops the composing: a renamed object in the
// shared form must not silently drop a build's change.
#include "form_compose.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One node of the parsed tree: either an element with its attributes and children, or a run of
// text. Each node owns its children, and parent is a back pointer that Insert and Take keep
// current.
struct XmlNode {
    QString tag;  // empty for text
    QXmlStreamAttributes attributes;
    QString text;
    // The line of the element's start tag in its file, which failures about a change report. It
    // stays 0 on text nodes.
    int line = 0;
    // Does not own its target. It is null for the detached root and for any node that has been
    // taken out.
    XmlNode* parent = nullptr;
    std::vector<std::unique_ptr<XmlNode>> children;

    // Gives an empty string when the attribute is absent.
    QString Attribute(const QString& name) const { return attributes.value(name).toString(); }
    // True when at least one child is an element; text children alone do not count.
    bool HasElements() const {
        for (const auto& child : children)
            if (!child->tag.isEmpty()) return true;
        return false;
    }
    // The element children in document order, with text skipped. The pointers stay owned by this
    // node.
    QList<XmlNode*> Elements() const {
        QList<XmlNode*> elements;
        for (const auto& child : children)
            if (!child->tag.isEmpty()) elements << child.get();
        return elements;
    }
    // Counts every child, text included, because Insert and Take index the same vector. Gives -1
    // when the node is not a child.
    int IndexOf(const XmlNode* child) const {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == child) return int(i);
        return -1;
    }
    // The index counts text children too; an index equal to the size appends.
    void Insert(int index, std::unique_ptr<XmlNode> child) {
        child->parent = this;
        children.insert(children.begin() + index, std::move(child));
    }
    // Expects child to be one of this node's children. Ownership passes to the caller, and the
    // child's parent link is cleared.
    std::unique_ptr<XmlNode> Take(const XmlNode* child) {
        const int index = IndexOf(child);
        std::unique_ptr<XmlNode> taken = std::move(children[size_t(index)]);
        children.erase(children.begin() + index);
        taken->parent = nullptr;
        return taken;
    }
};

// An empty message means nothing failed; a line of 0 means the failure belongs to no line.
struct Failure {
    QString message;
    int line = 0;
};

// Whitespace between elements is layout, not content; inside an element without child
// elements (a <string>, say) it is kept.
void DropLayoutWhitespace(XmlNode& element) {
    if (!element.HasElements()) return;
    auto& c = element.children;
    // Removes only the text children that are pure whitespace; text with content between elements
    // stays.
    c.erase(std::remove_if(c.begin(), c.end(),
                           [](const std::unique_ptr<XmlNode>& n) {
                               return n->tag.isEmpty() && n->text.trimmed().isEmpty();
                           }),
            c.end());
}

// The document's root element, or a failure naming the file and line.
std::unique_ptr<XmlNode> Parse(const QByteArray& data, const QString& what, Failure& failure) {
    QXmlStreamReader reader(data);
    // A bare document node holds the top level, so the root element gets a parent like any other
    // element and the loop needs no special case.
    auto document = std::make_unique<XmlNode>();
    XmlNode* current = document.get();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto element = std::make_unique<XmlNode>();
            element->tag = reader.name().toString();
            element->attributes = reader.attributes();
            // Kept so that a failing change can name its line in the change file.
            element->line = int(reader.lineNumber());
            XmlNode* raw = element.get();
            current->Insert(int(current->children.size()), std::move(element));
            current = raw;
        } else if (reader.isEndElement()) {
            // The element is complete here, so its whitespace is judged with all its children in
            // place before the walk climbs back to the parent.
            DropLayoutWhitespace(*current);
            current = current->parent;
        } else if (reader.isCharacters() && current != document.get()) {
            auto text = std::make_unique<XmlNode>();
            text->text = reader.text().toString();
            current->Insert(int(current->children.size()), std::move(text));
        }
    }
    // A truncated document or mismatched tags show up here, after the loop has read as far as it
    // could.
    if (reader.hasError()) {
        failure = {QString("%1 is not well-formed XML: %2").arg(what, reader.errorString()),
                   int(reader.lineNumber())};
        return nullptr;
    }
    const QList<XmlNode*> roots = document->Elements();
    if (roots.isEmpty()) {
        failure = {what + " is empty", 0};
        return nullptr;
    }
    // The root is detached from the document node, which is freed on return, and only the root
    // survives.
    return document->Take(roots.first());
}

// Writes text escaped. An element with no children at all is written as an empty element; any
// other element gets start and end tags around its children.
void Write(QXmlStreamWriter& writer, const XmlNode& node) {
    if (node.tag.isEmpty()) {
        writer.writeCharacters(node.text);
        return;
    }
    if (node.children.empty()) {
        writer.writeEmptyElement(node.tag);
        writer.writeAttributes(node.attributes);
        return;
    }
    writer.writeStartElement(node.tag);
    writer.writeAttributes(node.attributes);
    for (const auto& child : node.children) Write(writer, *child);
    writer.writeEndElement();
}

QByteArray Serialize(const XmlNode& root) {
    QByteArray out;
    QXmlStreamWriter writer(&out);
    // Layout whitespace was dropped while parsing, so auto-formatting supplies the indentation
    // afresh, one space per level.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument();
    Write(writer, root);
    writer.writeEndDocument();
    return out;
}

// A deep copy, so the change file's tree stays intact while its objects are placed into the form.
std::unique_ptr<XmlNode> Copy(const XmlNode& node) {
    auto copy = std::make_unique<XmlNode>();
    copy->tag = node.tag;
    copy->attributes = node.attributes;
    copy->text = node.text;
    copy->line = node.line;
    for (const auto& child : node.children) copy->Insert(int(copy->children.size()), Copy(*child));
    return copy;
}

// The tags whose name attribute a change may target.
bool IsObject(const XmlNode& node) {
    static const QStringList objectTags = {"widget", "layout", "spacer", "action", "actiongroup"};
    return objectTags.contains(node.tag);
}

// Pre-order and depth-first, so objects nested inside other objects are collected too.
void CollectObjects(XmlNode& node, QList<XmlNode*>& objects) {
    if (IsObject(node)) objects << &node;
    for (const auto& child : node.children) CollectObjects(*child, objects);
}

// Searches the whole form on every call. A change therefore sees the form as the earlier changes
// left it.
QList<XmlNode*> ObjectsNamed(XmlNode& form, const QString& name) {
    QList<XmlNode*> all;
    CollectObjects(form, all);
    QList<XmlNode*> named;
    for (XmlNode* object : all)
        if (object->Attribute("name") == name) named << object;
    return named;
}

// What stands for an object among its parent's children: its cell, if it sits in a layout.
XmlNode* Holder(XmlNode* object) {
    // For a widget at layout > item > widget this gives the item. Removing it then takes the cell
    // with it, and inserting after it places new nodes beside that item.
    XmlNode* parent = object->parent;
    return parent && parent->tag == QLatin1String("item") && parent->parent &&
                   parent->parent->tag == QLatin1String("layout")
               ? parent
               : object;
}

// Removes every addaction and zorder entry that names `name`.
void RemoveReferences(XmlNode& node, const QString& name) {
    auto& c = node.children;
    c.erase(std::remove_if(
                c.begin(), c.end(),
                [&](const std::unique_ptr<XmlNode>& n) {
                    // A zorder entry counts only when it holds nothing but a single text equal to
                    // the name.
                    return (n->tag == QLatin1String("addaction") && n->Attribute("name") == name) ||
                           (n->tag == QLatin1String("zorder") && n->Elements().isEmpty() &&
                            n->children.size() == 1 && n->children.front()->text == name);
                }),
            c.end());
    // Recurses after the erase, so entries just removed are not visited.
    for (const auto& child : c) RemoveReferences(*child, name);
}

// Applies changes one at a time to the caller's form in place. The first failure is kept in
// failure and ends the composing.
class Composer {
public:
    explicit Composer(XmlNode& form) : form_(form) {}

    // Dispatches on the change's tag. Any other tag fails with that change's line.
    bool Apply(const XmlNode& change) {
        const QString op = change.tag;
        if (op == QLatin1String("remove")) return Remove(change);
        if (op == QLatin1String("replace")) return Replace(change);
        if (op == QLatin1String("insert")) return InsertAfter(change);
        if (op == QLatin1String("set")) return Set(change);
        if (op == QLatin1String("actions")) return SetActions(change);
        return Fail(change, QString("unknown change <%1>").arg(op));
    }

    // The composed form must name each object once and refer only to objects it holds.
    bool CheckWhole() {
        QList<XmlNode*> all;
        CollectObjects(form_, all);
        QSet<QString> names;
        for (XmlNode* object : all) {
            const QString name = object->Attribute("name");
            // Objects without a name are skipped, so only named objects can collide.
            if (name.isEmpty()) continue;
            if (names.contains(name))
                return Fail(QString("the composed form holds two objects named \"%1\"").arg(name));
            names.insert(name);
        }
        // Runs only once the names are known to be unique, so each reference check tests against
        // the final set.
        return CheckReferences(form_, names);
    }

    // The message stays empty until something fails.
    Failure failure;

private:
    // With a change, the failure carries that change's line.
    bool Fail(const XmlNode& change, const QString& message) {
        failure = {message, change.line};
        return false;
    }
    // Without a change, the line is 0, because the whole-form checks belong to no single change.
    bool Fail(const QString& message) {
        failure = {message, 0};
        return false;
    }

    // The one object of the form that `change` names in `attribute`.
    XmlNode* Target(const XmlNode& change, const QString& attribute) {
        const QString name = change.Attribute(attribute);
        const QString what = QString("<%1 %2=\"%3\">").arg(change.tag, attribute, name);
        // Every match is counted, so a duplicated name fails rather than hitting whichever object
        // comes first.
        const QList<XmlNode*> named = ObjectsNamed(form_, name);
        if (named.isEmpty()) {
            Fail(change, what + ": the form has no object of that name");
            return nullptr;
        }
        if (named.size() > 1) {
            Fail(change,
                 what + QString(": the form has %1 objects of that name").arg(named.size()));
            return nullptr;
        }
        return named.first();
    }

    bool Remove(const XmlNode& change) {
        XmlNode* object = Target(change, "name");
        if (!object) return false;
        XmlNode* holder = Holder(object);
        // Takes the holder, so an object in a layout leaves with its item.
        holder->parent->Take(holder);
        // Entries naming the object are removed everywhere in the form, not just beside it.
        RemoveReferences(form_, change.Attribute("name"));
        return true;
    }

    bool Replace(const XmlNode& change) {
        const QList<XmlNode*> given = change.Elements();
        // The content is checked before the form is looked up, so a malformed replace fails
        // without touching the form.
        if (given.size() != 1 || !IsObject(*given.first()))
            return Fail(change, "<replace> takes exactly one object");
        XmlNode* object = Target(change, "name");
        if (!object) return false;
        XmlNode* parent = object->parent;
        // The index is taken before the Take, so the copy lands in the exact slot the old object
        // held. Inside a layout that slot is within the same item.
        const int index = parent->IndexOf(object);
        parent->Take(object);
        parent->Insert(index, Copy(*given.first()));
        return true;
    }

    bool InsertAfter(const XmlNode& change) {
        XmlNode* object = Target(change, "after");
        if (!object) return false;
        XmlNode* holder = Holder(object);
        XmlNode* parent = holder->parent;
        int index = parent->IndexOf(holder);
        // The pre-increment puts the first node right after the holder and each later one after
        // the one before. For example, a holder at index 3 with two given nodes puts them at 4 and
        // 5. An empty insert succeeds and changes nothing.
        for (const XmlNode* element : change.Elements()) parent->Insert(++index, Copy(*element));
        return true;
    }

    bool Set(const XmlNode& change) {
        for (const XmlNode* element : change.Elements()) {
            // Every element is checked before anything is changed, so a rejected set leaves the
            // form as it was.
            if (element->tag != QLatin1String("property"))
                return Fail(change, "<set> takes only <property> elements");
        }
        XmlNode* object = Target(change, "name");
        if (!object) return false;
        for (const XmlNode* property : change.Elements()) {
            // Index of the last own property seen so far; it stays -1 when the object has none.
            int last = -1;
            bool replaced = false;
            for (XmlNode* own : object->Elements()) {
                if (own->tag != QLatin1String("property")) continue;
                last = object->IndexOf(own);
                if (own->Attribute("name") == property->Attribute("name")) {
                    object->Take(own);
                    // Goes back into the index of the property it replaces; the break stops the
                    // loop before the now-stale snapshot is used again.
                    object->Insert(last, Copy(*property));
                    replaced = true;
                    break;
                }
            }
            // With no match, the new property follows the last own property. Children geometry,
            // title and a widget give last = 1, so the new property goes to 2, before the widget.
            // With no properties at all it goes to 0.
            if (!replaced) object->Insert(last + 1, Copy(*property));
        }
        return true;
    }

    bool SetActions(const XmlNode& change) {
        for (const XmlNode* element : change.Elements()) {
            if (element->tag != QLatin1String("addaction"))
                return Fail(change, "<actions> takes only <addaction> elements");
        }
        XmlNode* object = Target(change, "name");
        if (!object) return false;
        // Loops over a snapshot of pointers, so taking entries out during the loop skips none.
        for (XmlNode* own : object->Elements())
            if (own->tag == QLatin1String("addaction")) object->Take(own);
        // Designer writes a menu's entries after everything else it holds.
        for (const XmlNode* entry : change.Elements())
            object->Insert(int(object->children.size()), Copy(*entry));
        return true;
    }

    bool CheckReferences(const XmlNode& node, const QSet<QString>& names) {
        QString name;
        if (node.tag == QLatin1String("addaction")) {
            name = node.Attribute("name");
            // A separator entry names no object, so it is exempt.
            if (name == QLatin1String("separator")) name.clear();
        } else if (node.tag == QLatin1String("zorder") && !node.children.empty()) {
            // The zorder's first child holds the name as text.
            name = node.children.front()->text;
        }
        if (!name.isEmpty() && !names.contains(name)) {
            return Fail(QString("<%1> names \"%2\", which the composed form does not hold")
                            .arg(node.tag, name));
        }
        for (const auto& child : node.children)
            if (!CheckReferences(*child, names)) return false;
        return true;
    }

    // A reference, so every change edits the caller's tree directly.
    XmlNode& form_;
};

}  // namespace

ComposedForm ComposeForm(const QByteArray& baseForm, const QByteArray& changes) {
    ComposedForm result;
    Failure failure;
    const std::unique_ptr<XmlNode> form = Parse(baseForm, "the base form", failure);
    // The change file is parsed only once the base form has parsed, so the first failure is the
    // one reported.
    const std::unique_ptr<XmlNode> changeList =
        form ? Parse(changes, "the change file", failure) : nullptr;
    // A well-formed file with another root element is rejected here, with that root's line.
    if (changeList && changeList->tag != QLatin1String("changes"))
        failure = {"the change file's root element is not <changes>", changeList->line};
    if (!failure.message.isEmpty()) {
        result.error = failure.message;
        result.errorLine = failure.line;
        return result;
    }
    Composer composer(*form);
    for (const XmlNode* change : changeList->Elements()) {
        // Stops at the first failing change; Apply has already recorded why.
        if (!composer.Apply(*change)) break;
    }
    // The whole-form check runs only after every change has applied, so its failure never hides a
    // change's own failure.
    if (composer.failure.message.isEmpty()) composer.CheckWhole();
    if (!composer.failure.message.isEmpty()) {
        result.error = composer.failure.message;
        result.errorLine = composer.failure.line;
        return result;
    }
    // Reached only when nothing failed, so form is empty exactly when error is set.
    result.form = Serialize(*form);
    return result;
}
