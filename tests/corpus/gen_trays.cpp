// Placeholder until the area's generator lands.
#include "corpus.h"

bool GenerateTraysCorpus(const QString&, CorpusRandom&, std::vector<CorpusProject>&, QString&)
{
    return true;
}
